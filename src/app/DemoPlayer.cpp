/*
 * Turns the state of the screens into finger events for a demo without a player. Each call of Next
 * either lifts the finger put down by an earlier call or asks ButtonToTap for a button, lets its
 * pause run, and presses the point UiDriver finds for it. An open gift room goes before the screen
 * beneath it.
 */
#include "app/DemoPlayer.h"

#include "app/UiDriver.h"
#include "engine/Time.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

#include <string>

namespace discturf {

namespace {
PopupGiftRoom* OpenGiftRoom() {
    VeskGames::PopupManager* popups = VeskGames::PopupManager::Instance();
    if (!popups) return nullptr;
    for (const auto& popup : popups->ActivePopups())
        if (auto* room = dynamic_cast<PopupGiftRoom*>(popup.get())) return room;
    return nullptr;
}

/// The gift room's next tap: the first chests while hammers are coming or left, then Continue.
std::optional<std::string> GiftRoomTap(const PopupGiftRoom& room) {
    // The clicks made so far pick the next chest: 0 gives Chest0, 1 gives Chest1. With no hammer
    // left before HammerCount is reached, the demo waits.
    if (room.TotalClicks() >= PopupGiftRoom::HammerCount) return "PopupGiftRoom/ContinueButton";
    if (room.RemainingHammers() <= 0) return std::nullopt;
    return "PopupGiftRoom/Chest" + std::to_string(room.TotalClicks());
}
} // namespace

std::optional<std::string> DemoPlayer::ButtonToTap() {
    if (const PopupGiftRoom* room = OpenGiftRoom()) return GiftRoomTap(*room);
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
        // Forgetting the name gives a button that vanishes and returns a full pause again.
        waitingFor_.clear();
        return;
    }
    // A new name restarts the clock, so each chest gets its own pause.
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
