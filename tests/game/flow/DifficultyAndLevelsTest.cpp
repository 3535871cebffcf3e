/*
 * Checks the values that carry a player from one game to the next: the difficulty factor, the
 * level, segment and city numbers, and the session score. A test writes the stored profile through
 * UserDataManager, builds the components it needs in a scene, and reads the results through static
 * getters. Because the profile feeds the scene, it is filled in before the components are created.
 * Table-driven tests open a new RuntimeScope for each case, so that no case builds on the scene of
 * the one before.
 */
#include "FlowTestSupport.h"

#include "game/flow/DifficultyManager.h"

using namespace flowtest;
using VeskGames::UserDataManager;

namespace {
struct DifficultyTest : ::testing::Test {
    engine::RuntimeScope rt;
};

/// A scene holding the level values and the settings, started so that the values are computed.
LevelSegmentManager* StartLevelScene(int levelsWon, int levelsPerBonus = 4) {
    // The profile counts levels won, starting at 0, so the level being played is levelsWon + 1.
    UserDataManager::SetCurrentLevel(levelsWon);
    engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelSegmentManager>();
    // Set after AddComponent, so the level values must not be worked out while the component is
    // being added. No frame is stepped here; a test that needs Start to have run calls Step
    // itself.
    levels->levelsPerBonus = levelsPerBonus;
    return levels;
}
} // namespace

TEST_F(DifficultyTest, FirstLevelsKeepTheFactorAndLaterOnesMoveIt) {
    struct Case {
        int levelsWon;
        float before;
        bool win;
        float after;
    };
    // Levels 1 to 3 leave the factor alone. From level 4 on, a win adds 0.2 and a loss takes off
    // 0.4, and the result is held between 0 and 1: 0.9 + 0.2 ends at 1.0, and 0.1 - 0.4 at 0.0.
    const Case cases[] = {
        {0, 0.5f, true, 0.5f},  {0, 0.5f, false, 0.5f},  {2, 0.5f, true, 0.5f}, {2, 0.5f, false, 0.5f},
        {3, 0.5f, true, 0.7f},  {3, 0.5f, false, 0.1f},  {3, 0.9f, true, 1.0f}, {3, 0.1f, false, 0.0f},
        {40, 0.0f, true, 0.2f}, {40, 1.0f, false, 0.6f},
    };
    for (const Case& c : cases) {
        engine::RuntimeScope fresh;
        StartLevelScene(c.levelsWon);
        DifficultyManager::SetCurrentDifficulty(c.before);
        DifficultyManager::OnGameEnded(c.win);
        EXPECT_FLOAT_EQ(DifficultyManager::CurrentDifficulty(), c.after)
            << "level " << c.levelsWon + 1 << (c.win ? " win" : " loss") << " from " << c.before;
    }
}

// The limit is applied before the value is stored. A win at 0.9 leaves 1.0, so the loss that
// follows gives 0.6 and not the 0.7 that an unclamped 1.1 would give.
TEST_F(DifficultyTest, WinThenLossFromNinetyPercent) {
    StartLevelScene(5);
    DifficultyManager::SetCurrentDifficulty(0.9f);
    DifficultyManager::OnGameEnded(true);
    EXPECT_FLOAT_EQ(DifficultyManager::CurrentDifficulty(), 1.0f);
    DifficultyManager::OnGameEnded(false);
    EXPECT_FLOAT_EQ(DifficultyManager::CurrentDifficulty(), 0.6f);
}

TEST_F(DifficultyTest, ChangesAndLimitComeFromTheSettings) {
    StartLevelScene(1); // level 2
    GameSettings& s = SettingsManager::Settings();
    // With the default limit level 2 would not move the factor at all. The loss change is a
    // negative number that is added: 0.55 - 0.25 = 0.3.
    s.TutorialLevelLimit = 1;
    s.DifficultyChangeOnWin = 0.05f;
    s.DifficultyChangeOnLose = -0.25f;
    DifficultyManager::SetCurrentDifficulty(0.5f);
    DifficultyManager::OnGameEnded(true);
    EXPECT_FLOAT_EQ(DifficultyManager::CurrentDifficulty(), 0.55f);
    DifficultyManager::OnGameEnded(false);
    EXPECT_FLOAT_EQ(DifficultyManager::CurrentDifficulty(), 0.3f);
}

TEST_F(DifficultyTest, FactorIsClampedOnReadAndOnWrite) {
    // Writing through UserDataManager goes round DifficultyManager's setter, so the first two
    // checks cover reading and the last two cover writing.
    UserDataManager::SetDifficultyFactor(1.7f);
    EXPECT_EQ(DifficultyManager::CurrentDifficulty(), 1.0f);
    UserDataManager::SetDifficultyFactor(-0.3f);
    EXPECT_EQ(DifficultyManager::CurrentDifficulty(), 0.0f);
    DifficultyManager::SetCurrentDifficulty(2.0f);
    EXPECT_EQ(UserDataManager::DifficultyFactor(), 1.0f);
    DifficultyManager::SetCurrentDifficulty(-1.0f);
    EXPECT_EQ(UserDataManager::DifficultyFactor(), 0.0f);
}

namespace {
struct LevelCase {
    int levelsWon;
    int levelNumber;
    bool isBonus;
    // Normal and bonus levels are numbered separately from 0. Level 10 is the second bonus level
    // and has index 1, while level 9 is the eighth normal one and has index 7.
    int levelIndex;
    int segmentIndex;
    int cityIndex;
};
} // namespace

TEST_F(DifficultyTest, LevelValuesWithTheDefaultSegment) {
    const LevelCase cases[] = {
        {0, 1, false, 0, 0, 0}, {3, 4, false, 3, 3, 0}, {4, 5, true, 0, 4, 0},    {5, 6, false, 4, 0, 1},
        {8, 9, false, 7, 3, 1}, {9, 10, true, 1, 4, 1}, {10, 11, false, 8, 0, 2}, {14, 15, true, 2, 4, 2},
    };
    for (const LevelCase& c : cases) {
        engine::RuntimeScope fresh;
        StartLevelScene(c.levelsWon);
        SCOPED_TRACE("levels won " + std::to_string(c.levelsWon));
        EXPECT_EQ(LevelSegmentManager::LevelNumber(), c.levelNumber);
        EXPECT_EQ(LevelSegmentManager::IsBonusLevel(), c.isBonus);
        EXPECT_EQ(LevelSegmentManager::LevelIndex(), c.levelIndex);
        EXPECT_EQ(LevelSegmentManager::SegmentIndex(), c.segmentIndex);
        EXPECT_EQ(LevelSegmentManager::CityIndex(), c.cityIndex);
        EXPECT_EQ(LevelSegmentManager::LevelsPerSegment(), 5);
    }
}

TEST_F(DifficultyTest, EverySegmentEndsWithOneBonusLevelAndIndicesCountEachKind) {
    for (int perBonus : {1, 3, 4, 6}) {
        // These counters live outside the runtime that each level creates, so they can follow the
        // indices across all 50 levels.
        int nextNormal = 0, nextBonus = 0;
        for (int won = 0; won < 50; ++won) {
            engine::RuntimeScope fresh;
            StartLevelScene(won, perBonus);
            SCOPED_TRACE("levelsPerBonus " + std::to_string(perBonus) + ", level " + std::to_string(won + 1));
            // A segment is perBonus normal levels and one bonus level. With perBonus 3 and 7
            // levels won, level 8 is a multiple of 4 and so a bonus level, at segment index 7 % 4
            // = 3 in city 7 / 4 = 1.
            const int a = perBonus + 1;
            const bool bonus = LevelSegmentManager::IsBonusLevel();
            EXPECT_EQ(bonus, (won + 1) % a == 0);
            // Only the counter of the level's own kind moves on, so a skipped or repeated index
            // fails at once.
            EXPECT_EQ(LevelSegmentManager::LevelIndex(), bonus ? nextBonus++ : nextNormal++);
            EXPECT_EQ(LevelSegmentManager::SegmentIndex(), won % a);
            EXPECT_EQ(LevelSegmentManager::CityIndex(), won / a);
            EXPECT_EQ(LevelSegmentManager::LevelsPerSegment(), a);
        }
    }
}

TEST_F(DifficultyTest, LevelValuesAreFixedForTheScene) {
    StartLevelScene(3);
    rt->Step(); // Start computes them
    // Four levels won would mean level 5, a bonus level. The values worked out in Start must keep
    // describing level 4 until a new scene is loaded.
    UserDataManager::SetCurrentLevel(4);
    EXPECT_EQ(LevelSegmentManager::LevelNumber(), 4);
    EXPECT_FALSE(LevelSegmentManager::IsBonusLevel());
}

TEST_F(DifficultyTest, InvalidSegmentLengthIsReportedAndTreatedAsOne) {
    engine::LogCapture log;
    // One normal level per bonus makes segments of two, so level 2 ends the first of them.
    StartLevelScene(1, 0);
    EXPECT_TRUE(LevelSegmentManager::IsBonusLevel());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "levelsPerBonus"));
}

TEST_F(DifficultyTest, SessionScoreStartsFromTheLastScore) {
    UserDataManager::SetLastScore(17.5);
    auto* session = engine::GameObject::Create("Session")->AddComponent<SessionDataManager>();
    int changes = 0;
    // Subscribed before the first step, because taking over the last score during that step raises
    // the one change counted below.
    auto sub = SessionDataManager::OnScoreChange().Subscribe([&] { ++changes; });
    rt->Step();
    EXPECT_EQ(SessionDataManager::Score(), 17.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SessionDataManager::FinalScore(), 0.0);
    EXPECT_EQ(SessionDataManager::CollectedCurrency(), 0.0);
    EXPECT_EQ(SessionDataManager::CurrentProgress(), 0.0f);
    GameManager::OnAreaChange().Invoke(0.125f);
    EXPECT_EQ(SessionDataManager::CurrentProgress(), 0.125f) << "the human team's latest share";
    engine::Object::DestroyImmediate(&session->gameObject());
    EXPECT_EQ(SessionDataManager::CurrentProgress(), 0.0f);
    EXPECT_EQ(SessionDataManager::Score(), 0.0) << "no instance reads as 0";
    // Without an instance the call has no effect that listeners see: the count stays at 1.
    SessionDataManager::SetScore(3.0);
    EXPECT_EQ(changes, 1);
}

TEST_F(DifficultyTest, FinalizeScoreFoldsTheScoreIntoTheProfile) {
    struct Case {
        double lastScore, score, highScore;
        bool isHigh;
        double lastAfter, highAfter, finalAfter;
    };
    // The total is the last score plus the session's, 10 + 5 = 15, and it becomes the new last
    // score in each case. Equalling the old high score counts as a high score. Below it, the high
    // score stays at 20 and FinalScore stays 0.
    const Case cases[] = {
        {10, 5, 12, true, 15, 15, 15},
        {10, 5, 15, true, 15, 15, 15},
        {10, 5, 20, false, 15, 20, 0},
    };
    for (const Case& c : cases) {
        engine::RuntimeScope fresh;
        UserDataManager::SetLastScore(c.lastScore);
        UserDataManager::SetHighScore(c.highScore);
        engine::GameObject::Create("Session")->AddComponent<SessionDataManager>();
        SessionDataManager::SetScore(c.score);
        EXPECT_EQ(SessionDataManager::FinalizeScore(), c.isHigh);
        EXPECT_EQ(UserDataManager::LastScore(), c.lastAfter);
        EXPECT_EQ(UserDataManager::HighScore(), c.highAfter);
        EXPECT_EQ(SessionDataManager::FinalScore(), c.finalAfter);
    }
}
