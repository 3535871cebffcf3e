// Starts the game's own scene in the current runtime with the tutorial done, so it waits in the
// main menu: for tests of what the scene shows and does around a match.
#pragma once

#include "app/GameSceneBuilder.h"
#include "app/MatchProbe.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "game/flow/UserDataManager.h"
#include "game/tutorial/TutorialState.h"

/// True once the scene is in the main menu (within a few frames).
inline bool StartGameSceneInMainMenu() {
    discturf::GameSceneBuilder::Register();
    VeskGames::UserDataManager::SetTutorialState(static_cast<int>(TutorialState::Finished));
    engine::SceneManager::LoadScene(discturf::GameSceneBuilder::SceneName);
    return engine::Runtime::Current().StepUntil(
        [] { return discturf::MatchProbe::State() == GameStates::MainMenu; }, 30);
}
