// The game scene built from the scene data files, and the invariants the simulator checks on it.
#include "app/GameSceneBuilder.h"
#include "app/MatchInvariants.h"
#include "app/MatchProbe.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "game/characters/AIPlayer.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/HumanPlayer.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/StadiumController.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/stadium/Team.h"
#include "game/tutorial/TutorialState.h"

#include "game/stadium/ChestVisualHandler.h"

#include <gtest/gtest.h>

#include <cmath>

using discturf::GameSceneBuilder;
using discturf::MatchInvariants;
using discturf::MatchProbe;

namespace {

using VeskGames::UserDataManager;

// The fixture gives each test its own runtime and the registered game scene. A test calls Start to
// load the scene, then reads and disturbs the match through MatchProbe and the field.
class GameSceneTest : public ::testing::Test {
protected:
    // The scene has to be registered before Start can load it by name.
    void SetUp() override { GameSceneBuilder::Register(); }

    // Loads the scene and steps until it has left LoadingLevel, then returns the state it reached.
    // The tutorial state is written before the load because it decides whether the match waits in
    // the main menu or starts at once.
    GameStates Start(bool tutorialFinished = true) {
        if (tutorialFinished) UserDataManager::SetTutorialState(static_cast<int>(TutorialState::Finished));
        engine::SceneManager::LoadScene(GameSceneBuilder::SceneName);
        // An EXPECT, as a fatal assertion can't be used in a function that returns a value.
        // Callers check the returned state with ASSERT_EQ, which ends the test if loading got
        // stuck.
        EXPECT_TRUE(rt->StepUntil([] { return MatchProbe::State() != GameStates::LoadingLevel; }, 10));
        return MatchProbe::State();
    }

    engine::RuntimeScope rt;
};

TEST_F(GameSceneTest, TheSceneBuildsAPlayableMatchAndWaitsInTheMainMenu) {
    ASSERT_EQ(Start(), GameStates::MainMenu);
    StadiumController* stadium = MatchProbe::Stadium();
    ASSERT_NE(stadium, nullptr);
    ASSERT_NE(stadium->wallHandler, nullptr);
    EXPECT_EQ(stadium->wallHandler->Walls().size(), 8u);

    CharacterHandler* human = MatchProbe::Human();
    CharacterHandler* ai = MatchProbe::AI();
    ASSERT_NE(human, nullptr);
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(human->IsHuman());
    EXPECT_FALSE(ai->IsHuman());
    EXPECT_EQ(GameSceneBuilder::HumanController().AssignedPlayer(), human);
    EXPECT_EQ(GameSceneBuilder::AIController().AssignedPlayer(), ai);
    // The human starts 0.15 of the arena from the near wall, the AI as far from the far wall.
    EXPECT_NEAR(human->transform().position().z, 1.8f, 1e-4f);
    // The arena is 12 deep: 0.15 * 12 = 1.8 from the near wall, and 12 - 1.8 = 10.2 for the AI.
    EXPECT_NEAR(ai->transform().position().z, 10.2f, 1e-4f);

    GameField* field = MatchProbe::Field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GridWidth(), 35);
    EXPECT_EQ(field->GridHeight(), 60);
    // Neither side starts with more ground than the other.
    EXPECT_EQ(field->PlayerArea(), field->EnemyArea());
    ASSERT_NE(MatchProbe::Disc(), nullptr);
    EXPECT_EQ(stadium->Disc(), MatchProbe::Disc());

    // The gift chest waits below the floor at the arena's chest spot (it rises on bonus levels).
    ASSERT_NE(stadium->chest, nullptr);
    const engine::Vector3 chest = stadium->chest->transform().position();
    const engine::Vector3 spot = stadium->wallHandler->ChestPosition();
    EXPECT_FLOAT_EQ(chest.x, spot.x);
    EXPECT_FLOAT_EQ(chest.z, spot.z);
    EXPECT_LT(chest.y, 0.0f);
}

TEST_F(GameSceneTest, AnUnfinishedTutorialStartsPlayAtOnceWithTheAIMidway) {
    ASSERT_EQ(Start(false), GameStates::Gameplay);
    ASSERT_NE(MatchProbe::AI(), nullptr);
    // The AI stands 0.3 of the depth from the far wall, at 12 - 3.6 = 8.4, instead of 10.2 as
    // after a finished tutorial.
    EXPECT_NEAR(MatchProbe::AI()->transform().position().z, 12.0f - 0.3f * 12.0f, 1e-4f);
}

TEST_F(GameSceneTest, AReloadRebuildsTheSceneWithTheSameControllers) {
    ASSERT_EQ(Start(), GameStates::MainMenu);
    AIPlayer* controller = &GameSceneBuilder::AIController();
    // Kept only to be compared with the new character; it must not be dereferenced once the reload
    // has begun.
    CharacterHandler* firstAI = MatchProbe::AI();
    GameManager::Instance()->ReloadLevel();
    ASSERT_TRUE(rt->StepUntil(
        [&] {
            // The state is already MainMenu when the reload is asked for, so the state alone would
            // end the wait at once. A different AI character shows that the scene was really
            // rebuilt.
            return MatchProbe::AI() && MatchProbe::AI() != firstAI &&
                   MatchProbe::State() == GameStates::MainMenu;
        },
        20));
    EXPECT_EQ(&GameSceneBuilder::AIController(), controller);
    EXPECT_EQ(controller->AssignedPlayer(), MatchProbe::AI());
}

// Each case breaks one rule on a scene in the main menu; Check() must name it.
TEST_F(GameSceneTest, TheInvariantsHoldOnAFreshSceneAndNameWhatBreaks) {
    // The checker remembers what it saw at the last Check, so one instance is used for the whole
    // test and the calls build on each other.
    MatchInvariants invariants;
    ASSERT_EQ(Start(), GameStates::MainMenu);
    EXPECT_EQ(invariants.Check(), std::nullopt);

    struct Case {
        engine::Transform* moved;
        engine::Vector3 to;
        std::string message;
    };
    // The messages for the characters stop before the cell, since they are searched for as part of
    // the full text. The AI is put at z 2 in the human half, the human at z 9 in the AI's. NaN has
    // a message of its own, because comparisons with the arena's bounds are false for it.
    const Case cases[] = {
        {&MatchProbe::Disc()->transform(), {0, 0.5f, 13.0f}, "the disc at (0, 0.5, 13) left the arena"},
        {&MatchProbe::Disc()->transform(),
         {NAN, 0.5f, 6.0f},
         "the disc's position (nan, 0.5, 6) is not a number"},
        {&MatchProbe::AI()->transform(), {0, 0, 2.0f}, "the AI character at (0, 0, 2) walked onto cell"},
        {&MatchProbe::Human()->transform(),
         {0, 0, 9.0f},
         "the human character at (0, 0, 9) walked onto cell"},
    };
    for (const Case& c : cases) {
        const engine::Vector3 home = c.moved->position();
        c.moved->SetPosition(c.to);
        const auto broken = invariants.Check();
        ASSERT_TRUE(broken) << c.message;
        EXPECT_NE(broken->find(c.message), std::string::npos) << *broken;
        // Putting the object back must satisfy the checker again; otherwise one broken case would
        // spill over into the next.
        c.moved->SetPosition(home);
        EXPECT_EQ(invariants.Check(), std::nullopt) << c.message;
    }

    // Skips Gameplay, the one state from which LevelCompleted may be reached. The checker can name
    // both states because the last Check saw MainMenu.
    GameManager::Instance()->SetCurrentState(GameStates::LevelCompleted);
    const auto broken = invariants.Check();
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("from MainMenu to LevelCompleted"), std::string::npos) << *broken;
}

TEST_F(GameSceneTest, ACharacterStrandedByACaptureMayLeaveButNotWalkOntoForeignGround) {
    MatchInvariants invariants;
    ASSERT_EQ(Start(), GameStates::MainMenu);
    GameField* field = MatchProbe::Field();
    CharacterHandler* ai = MatchProbe::AI();
    const engine::Vector2Int cell = field->WorldToGrid(ai->transform().position());
    // One row nearer to the human side, as rows grow with z.
    const engine::Vector2Int below{cell.x, cell.y - 1};
    EXPECT_EQ(invariants.Check(), std::nullopt);
    // The human team closes a line through the cell under the AI and the one below it.
    field->CurrentDrawingPlayer = &MatchProbe::Human()->PlayerData();
    // The line goes to the team of CurrentDrawingPlayer, so that must be set first. The asserts
    // below make sure both cells really changed hands before the checker is asked.
    field->DrawLine({cell, below});
    ASSERT_EQ(field->GetCell(cell)->Occupation, Team::HumanId);
    ASSERT_EQ(field->GetCell(below)->Occupation, Team::HumanId);
    EXPECT_EQ(invariants.Check(), std::nullopt) << "stranded where it stood";
    const engine::Vector3 home = ai->transform().position();
    ai->transform().SetPosition(field->GridToWorld(below));
    EXPECT_EQ(invariants.Check(), std::nullopt) << "on its way back to its own ground";
    // The cell beside the AI was not part of the line and still belongs to the AI.
    const engine::Vector3 own = field->GridToWorld({cell.x + 1, cell.y});
    ai->transform().SetPosition(own);
    EXPECT_EQ(invariants.Check(), std::nullopt) << "back on its own ground";
    // With the target on the AI's own ground, the next step can't be allowed for the sake of the
    // target. It is allowed because the cell below touches the AI's own cell diagonally.
    ai->SetTargetPosition(own);
    ai->transform().SetPosition(field->GridToWorld(below));
    EXPECT_EQ(invariants.Check(), std::nullopt) << "cutting the corner of a foreign cell beside its own";
    // Row 20 of 60 lies in the human half, well away from the captured pair, so neither being
    // stranded nor a neighbouring cell of its own excuses the AI here.
    ai->transform().SetPosition(field->GridToWorld({cell.x, 20}));
    const auto broken = invariants.Check();
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("walked onto cell"), std::string::npos) << *broken;
    ai->transform().SetPosition(home);
}

TEST_F(GameSceneTest, ACharacterMayWalkOnToATargetACaptureTookButNotToOneOnForeignGround) {
    MatchInvariants invariants;
    ASSERT_EQ(Start(), GameStates::MainMenu);
    GameField* field = MatchProbe::Field();
    CharacterHandler* ai = MatchProbe::AI();
    const engine::Vector2Int start = field->WorldToGrid(ai->transform().position());
    // Five cells to the side in the same row, so the target starts on the AI's own ground, and the
    // 3 x 3 block around it, reaching from x - 6 to x - 4, leaves the starting cell untouched.
    const engine::Vector2Int centre{start.x - 5, start.y};
    ai->SetTargetPosition(field->GridToWorld(centre));
    // Makes sure the target was taken over as given; if it had been moved to another cell, the
    // block below would miss it.
    ASSERT_EQ(field->WorldToGrid(ai->TargetPosition()), centre);
    EXPECT_EQ(invariants.Check(), std::nullopt);

    // The human team takes the 3 x 3 cells around the target.
    std::vector<engine::Vector2Int> block;
    // The eight neighbours are taken along with the target, so standing there can't pass as
    // cutting a corner beside the AI's own ground.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            block.push_back({centre.x + dx, centre.y + dy});
    field->CurrentDrawingPlayer = &MatchProbe::Human()->PlayerData();
    field->DrawLine(block);
    ASSERT_EQ(field->GetCell(centre)->Occupation, Team::HumanId);
    EXPECT_EQ(invariants.Check(), std::nullopt);
    ai->transform().SetPosition(field->GridToWorld(centre));
    EXPECT_EQ(invariants.Check(), std::nullopt) << "still walking to the target it was given";

    ai->SetTargetPosition(field->GridToWorld(start)); // a new target on its own ground
    // Standing on its own cell again with a target there ends the permission that came with the
    // old target.
    ai->transform().SetPosition(field->GridToWorld(start));
    EXPECT_EQ(invariants.Check(), std::nullopt);
    // The same position that passed a moment ago must now be reported, since the AI is no longer
    // walking to it.
    ai->transform().SetPosition(field->GridToWorld(centre));
    const auto broken = invariants.Check();
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("walked onto cell"), std::string::npos) << *broken;
}

// Tries each of the 25 ordered pairs of the five states and expects just the five listed ones to
// pass.
TEST(MatchInvariantsTest, OnlyTheGameStateMachinesTransitionsAreAllowed) {
    using S = GameStates;
    const S all[] = {S::LoadingLevel, S::MainMenu, S::Gameplay, S::GameOver, S::LevelCompleted};
    const std::pair<S, S> allowed[] = {{S::LoadingLevel, S::MainMenu},
                                       {S::LoadingLevel, S::Gameplay},
                                       {S::MainMenu, S::Gameplay},
                                       {S::Gameplay, S::GameOver},
                                       {S::Gameplay, S::LevelCompleted}};
    for (S from : all)
        for (S to : all) {
            // Stays false for a pair that isn't listed, which includes a state paired with itself:
            // remaining in Gameplay, for instance, is not a transition.
            bool expected = false;
            for (auto [f, t] : allowed)
                expected = expected || (f == from && t == to);
            EXPECT_EQ(MatchInvariants::IsTransition(from, to), expected)
                << static_cast<int>(from) << " -> " << static_cast<int>(to);
        }
}

} // namespace
