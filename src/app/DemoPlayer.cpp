#include "app/DemoPlayer.h"

#include "app/UiDriver.h"
#include "engine/Time.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace discturf {

namespace {
bool GiftRoomOpen() {
    VeskGames::PopupManager* popups = VeskGames::PopupManager::Instance();
    if (!popups) return false;
    for (const auto& popup : popups->ActivePopups())
        if (dynamic_cast<PopupGiftRoom*>(popup.get())) return true;
    return false;
}
} // namespace

std::optional<std::string> DemoPlayer::ButtonToTap() {
    if (GiftRoomOpen()) return "PopupGiftRoom/ContinueButton";
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->currentUi || !ui->currentUi->HasAppeared()) return std::nullopt;
    switch (ui->currentUi->ScreenOfState) {
    case GameStates::MainMenu:
        return "MainMenu/PlayButton";
    case GameStates::LevelCompleted:
        return "LevelCompleted/ContinueButton";
    case GameStates::GameOver:
        return "GameOver/RetryButton";
    default:
        return std::nullopt;
    }
}

void DemoPlayer::Next(std::vector<FingerEvent>& events) {
    if (lift_) {
        events.push_back(*lift_);
        lift_.reset();
        return;
    }
    const std::optional<std::string> button = ButtonToTap();
    const double now = engine::Time::timeAsDouble();
    if (!button) {
        waitingFor_.clear();
        return;
    }
    if (*button != waitingFor_) {
        waitingFor_ = *button;
        shownAt_ = now;
    }
    if (now - shownAt_ < Pause) return;
    std::string error;
    const std::optional<engine::Vector2> centre = UiDriver::TapPoint(*button, error);
    if (!centre) return; // still coming in, or covered for a moment: try again next frame
    FingerEvent down{FingerEvent::Kind::Down, UiDriver::TapFinger, centre->x, centre->y};
    events.push_back(down);
    down.kind = FingerEvent::Kind::Up;
    lift_ = down;
    shownAt_ = now; // a tap that did not take is tried again after another pause
}

} // namespace discturf
