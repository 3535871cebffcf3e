/*
 * Works out the current level's place from the profile's count of won levels. With a scene
 * instance the values are computed once, by Start or by an earlier query, and stay fixed even
 * after a win advances the profile's counter. Without an instance, each query computes them
 * afresh.
 */
#include "game/flow/LevelSegmentManager.h"

#include "engine/Log.h"
#include "game/flow/UserDataManager.h"

#include <fmt/format.h>

namespace {
constexpr int DefaultLevelsPerBonus = 4;
} // namespace

LevelSegmentManager::LevelValues LevelSegmentManager::Compute(int levelsWon, int levelsPerBonus) {
    // The segment's length including its bonus level. With 4 normal levels it is 5: after 4 wins,
    // level 5 is bonus level 0 at position 4 of segment 0; after 6 wins, level 7 is normal level 5
    // at position 1 of segment 1.
    const int a = levelsPerBonus + 1;
    LevelValues v;
    v.levelNumber = levelsWon + 1;
    v.isBonusLevel = v.levelNumber % a == 0;
    v.cityIndex = levelsWon / a;
    if (v.isBonusLevel) {
        v.levelIndex = v.levelNumber / a - 1;
        v.segmentIndex = levelsPerBonus;
    } else {
        // Takes off the bonus levels already passed, then 1 to count from 0.
        v.levelIndex = v.levelNumber - v.levelNumber / a - 1;
        v.segmentIndex = v.levelNumber % a - 1;
    }
    return v;
}

int LevelSegmentManager::ValidLevelsPerBonus() const {
    // Compute divides by this value plus 1, so -1 would divide by zero and 0 would make every
    // level a bonus level.
    if (levelsPerBonus >= 1) return levelsPerBonus;
    engine::Log::Error(fmt::format(
        "LevelSegmentManager: levelsPerBonus must be at least 1, found {}; using 1", levelsPerBonus));
    return 1;
}

void LevelSegmentManager::CalculateLevelIndex() {
    values = Compute(VeskGames::UserDataManager::CurrentLevel(), ValidLevelsPerBonus());
    isLevelIndexCalculated = true;
}

void LevelSegmentManager::Start() {
    if (!isLevelIndexCalculated) CalculateLevelIndex();
}

LevelSegmentManager::LevelValues LevelSegmentManager::Current() {
    LevelSegmentManager* instance = Instance();
    // Without a scene instance the values follow the profile with the default segment length.
    if (!instance) return Compute(VeskGames::UserDataManager::CurrentLevel(), DefaultLevelsPerBonus);
    if (!instance->isLevelIndexCalculated) instance->CalculateLevelIndex();
    return instance->values;
}

int LevelSegmentManager::LevelNumber() {
    return Current().levelNumber;
}
int LevelSegmentManager::LevelIndex() {
    return Current().levelIndex;
}
bool LevelSegmentManager::IsBonusLevel() {
    return Current().isBonusLevel;
}
int LevelSegmentManager::SegmentIndex() {
    return Current().segmentIndex;
}
int LevelSegmentManager::CityIndex() {
    return Current().cityIndex;
}
int LevelSegmentManager::LevelsPerSegment() {
    LevelSegmentManager* instance = Instance();
    return (instance ? instance->ValidLevelsPerBonus() : DefaultLevelsPerBonus) + 1;
}
