/*
 * Reads and writes the tutorial step through the user data as a plain integer, keeping no copy
 * here, so each query asks the user data again.
 */
#include "game/tutorial/TutorialManager.h"

#include "game/flow/UserDataManager.h"

bool TutorialManager::IsTutorialFinished() {
    return CurrentState() == TutorialState::Finished;
}

TutorialState TutorialManager::CurrentState() {
    return static_cast<TutorialState>(VeskGames::UserDataManager::TutorialState());
}

void TutorialManager::SetCurrentState(TutorialState value) {
    VeskGames::UserDataManager::SetTutorialState(static_cast<int>(value));
}

void TutorialManager::InitializeTutorial() {
    if (IsTutorialFinished()) return;
    SetCurrentState(TutorialState::None);
    ++initializeCount;
}
