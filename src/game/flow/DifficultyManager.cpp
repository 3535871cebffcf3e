/*
 * Keeps no state of its own: both accessors go through the profile in UserDataManager and clamp on
 * the way.
 */
#include "game/flow/DifficultyManager.h"

#include "engine/Math.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"

float DifficultyManager::CurrentDifficulty() {
    return engine::Mathf::Clamp01(VeskGames::UserDataManager::DifficultyFactor());
}

void DifficultyManager::SetCurrentDifficulty(float value) {
    VeskGames::UserDataManager::SetDifficultyFactor(engine::Mathf::Clamp01(value));
}

void DifficultyManager::OnGameEnded(bool isWin) {
    const GameSettings& settings = SettingsManager::Settings();
    const float delta = isWin ? settings.DifficultyChangeOnWin : settings.DifficultyChangeOnLose;
    // With the default settings, a win on level 4 at 0.9 gives 1.1, which is stored as 1.
    if (LevelSegmentManager::LevelNumber() > settings.TutorialLevelLimit)
        SetCurrentDifficulty(CurrentDifficulty() + delta);
}
