// The AI controller lives as long as the game; its tiredness must belong to one match. Several
// levels are played one after another in one runtime, the way the window plays them.
#include "app/GameSceneBuilder.h"
#include "app/MatchProbe.h"
#include "app/support/GameSceneStart.h"
#include "engine/Runtime.h"
#include "game/characters/AIPlayer.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/DiscHandler.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

using discturf::GameSceneBuilder;
using discturf::MatchProbe;

namespace {

constexpr int CatchesPerLevel = 4;
constexpr float FreshTopSpeed = 4.25f;

/// The AI catches the disc (unless it already has it) and throws it away again; true when the
/// controller saw itself holding the disc and then letting it go.
bool CatchAndThrow(AIPlayer& ai) {
    CharacterHandler* character = MatchProbe::AI();
    DiscHandler* disc = MatchProbe::Disc();
    engine::Runtime& rt = engine::Runtime::Current();
    if (!disc->IsCaught()) disc->CaughtByPlayer(character);
    const bool held = rt.StepUntil([&] { return ai.LastState() == CharacterState::HoldingDisc; }, 5);
    if (disc->CurrentPlayer() == character && disc->IsCaught()) disc->ReleasedByPlayer(character);
    return held && rt.StepUntil([&] { return ai.LastState() != CharacterState::HoldingDisc; }, 5);
}

/// Ends the level with a win and waits for the next level's main menu.
bool WinAndLoadNextLevel() {
    GameManager* finished = GameManager::Instance();
    finished->LevelCompleted();
    finished->ReloadLevel();
    return engine::Runtime::Current().StepUntil(
        [finished] {
            return GameManager::CurrentInstance() != finished && MatchProbe::State() == GameStates::MainMenu;
        },
        60);
}

} // namespace

TEST(AIPlayerAcrossLevels, TiresWithinEachMatchAndStartsEveryLevelFresh) {
    engine::RuntimeScope rt;
    DifficultyManager::SetCurrentDifficulty(0.5f);
    ASSERT_TRUE(StartGameSceneInMainMenu());
    AIPlayer& ai = GameSceneBuilder::AIController();

    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const float difficulty = DifficultyManager::CurrentDifficulty();
        EXPECT_EQ(ai.CatchCount(), 0);
        EXPECT_FLOAT_EQ(ai.speedLimitMax(), FreshTopSpeed + difficulty);
        EXPECT_FLOAT_EQ(ai.reflectTime(), 0.15f * (1.0f - difficulty));

        GameManager::Instance()->GameStarted();
        for (int i = 0; i < CatchesPerLevel; ++i)
            ASSERT_TRUE(CatchAndThrow(ai)) << "catch " << i;
        // The flying disc may be caught once more on its own; every catch of this match counts.
        const int catches = ai.CatchCount();
        EXPECT_GE(catches, CatchesPerLevel);
        EXPECT_LE(catches, 2 * CatchesPerLevel);
        EXPECT_FLOAT_EQ(ai.speedLimitMax(), FreshTopSpeed + difficulty - 0.1f * catches);
        EXPECT_FLOAT_EQ(ai.reflectTime(), 0.15f * (1.0f - (difficulty - 0.05f * catches)));

        ASSERT_TRUE(WinAndLoadNextLevel());
        EXPECT_EQ(ai.AssignedPlayer(), MatchProbe::AI()) << "the same controller drives the new level's AI";
    }
    EXPECT_GT(DifficultyManager::CurrentDifficulty(), 0.5f) << "wins past the first levels raised it";
}
