// The shape of the current level, derived once per scene from the number of levels won: its
// number, its place in a segment of levels and whether it is a bonus level. A segment is
// levelsPerBonus normal levels followed by one bonus level.
#pragma once

#include "framework/core/VKSingleton.h"

class LevelSegmentManager : public VeskGames::VKSingleton<LevelSegmentManager> {
public:
    /// 1-based number of the level being played.
    static int LevelNumber();
    /// Index of the level among levels of its kind (normal or bonus), from 0.
    static int LevelIndex();
    static bool IsBonusLevel();
    /// Position inside the segment, 0..levelsPerBonus.
    static int SegmentIndex();
    /// Index of the segment, from 0.
    static int CityIndex();
    static int LevelsPerSegment();

    void Start() override;

    /// Normal levels before each bonus level (at least 1).
    int levelsPerBonus = 4;

private:
    struct LevelValues {
        int levelIndex = 0;
        int levelNumber = 0;
        bool isBonusLevel = false;
        int segmentIndex = 0;
        int cityIndex = 0;
    };
    static LevelValues Compute(int levelsWon, int levelsPerBonus);
    static LevelValues Current();
    void CalculateLevelIndex();
    int ValidLevelsPerBonus() const;

    LevelValues values;
    bool isLevelIndexCalculated = false;
};
