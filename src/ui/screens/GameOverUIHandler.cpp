/*
 * Handles the two ways out of a lost level and the pulse of its button. Both taps share isClicked:
 * the first one taken blocks the other until AppearCompleted clears it. The pulse loops without
 * end, so DisappearStarted has to kill it, and DisappearCompleted then puts the scale back to one.
 */
#include "ui/screens/GameOverUIHandler.h"

#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "framework/haptics/VeskHapticManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "ui/screens/LevelCompletedUIHandler.h"

namespace VeskGames::StandardScreens {

namespace {
GameManager* Manager() {
    // Looked up on each call and logged when absent, so the callers only have to test for null.
    GameManager* manager = GameManager::Instance();
    if (!manager)
        engine::Log::Error("GameOverUIHandler: no GameManager in the scene; the level is not reloaded");
    return manager;
}
} // namespace

void GameOverUIHandler::AppearCompleted() {
    isClicked = false;
}

void GameOverUIHandler::OnRetryButtonClick() {
    if (isClicked) return;
    isClicked = true;
    Haptic::VeskHapticManager::Haptic(Haptic::HapticTypes::Selection);
    if (GameManager* manager = Manager()) manager->ReloadLevel();
}

// A lost level leaves the level counter where it was, so skipping moves it on before the next
// level loads; the click guard keeps a double tap from skipping twice.
void GameOverUIHandler::OnSkipSuccess() {
    if (isClicked) return;
    GameManager* manager = Manager();
    if (!manager) return;
    // Set only once a manager is found, so a tap without one neither moves the level counter nor
    // uses up the guard.
    isClicked = true;
    UserDataManager::SetCurrentLevel(UserDataManager::CurrentLevel() + 1);
    manager->NextLevel();
}

void GameOverUIHandler::StartContinueButtonAnimation() {
    if (!continueButton) return;
    engine::Tween::Scale(continueButton.get(), LevelCompletedUIHandler::PulseScale,
                         LevelCompletedUIHandler::PulseDuration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void GameOverUIHandler::DisappearStarted() {
    if (continueButton) engine::Tween::Kill(continueButton.get());
}

void GameOverUIHandler::DisappearCompleted() {
    if (continueButton) continueButton->SetLocalScale(engine::Vector3::One());
}

} // namespace VeskGames::StandardScreens
