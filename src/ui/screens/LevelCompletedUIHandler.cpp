/*
 * Sets the screen up in two steps: AppearStarted shrinks the button to nothing and fills in the
 * reward and caption, and AppearCompleted starts the pulse and clears the tap guard. Whether the
 * level was a bonus one is asked once and kept in isBonusButton, so the caption and the tap agree.
 * The pulse has no end of its own, so DisappearStarted stops it.
 */
#include "ui/screens/LevelCompletedUIHandler.h"

#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "framework/haptics/VeskHapticManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/flow/SettingsManager.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"

namespace VeskGames::StandardScreens {

void LevelCompletedUIHandler::AppearStarted() {
    if (continueButton) continueButton->SetLocalScale(engine::Vector3::Zero());
    isBonusButton = LevelSegmentManager::IsBonusLevel();
    // The amount the game manager has just credited for the win.
    const float reward = UpgradeManager::CurrencyGainMultiplier() *
                         static_cast<float>(SettingsManager::Settings().VeskRewardOnWin);
    // A multiplier of 1.5 and a win reward of 50, for instance, give 75.
    if (rewardHandler) rewardHandler->SetReward(static_cast<double>(reward));
    if (continueButtonText) continueButtonText->text = isBonusButton ? "GET PRIZE" : "CONTINUE";
}

void LevelCompletedUIHandler::AppearCompleted() {
    if (continueButton)
        engine::Tween::Scale(continueButton.get(), PulseScale, PulseDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    isClicked = false;
}

void LevelCompletedUIHandler::OnContinueButtonTap() {
    if (isClicked) return;
    Haptic::VeskHapticManager::Haptic(Haptic::HapticTypes::Selection);
    isClicked = true;
    if (isBonusButton) {
        PopupManager::Show<PopupGiftRoom>(0, false);
        return;
    }
    if (GameManager* manager = GameManager::Instance())
        manager->NextLevel();
    else
        engine::Log::Error(
            "LevelCompletedUIHandler: no GameManager in the scene; the next level is not started");
}

void LevelCompletedUIHandler::DisappearStarted() {
    if (!continueButton) return;
    // Killed before the scale is set, as a running pulse would write over the reset.
    engine::Tween::Kill(continueButton.get());
    continueButton->SetLocalScale(engine::Vector3::One());
}

} // namespace VeskGames::StandardScreens
