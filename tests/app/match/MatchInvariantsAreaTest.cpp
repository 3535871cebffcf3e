// The ownership rules of the match invariants: every cell belongs to one of the two teams and the
// area counters equal the cells each team owns. Every frame follows the cells the field reports as
// changed; the whole grid is counted every so many frames and at the end, which also catches
// cells changed behind the field's back.
#include "app/GameSceneBuilder.h"
#include "app/MatchInvariants.h"
#include "app/MatchProbe.h"
#include "app/support/GameSceneStart.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "game/characters/PlayerData.h"
#include "game/field/GameField.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/Team.h"
#include "game/tutorial/TutorialState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using discturf::MatchInvariants;
using discturf::MatchProbe;

namespace {

TEST(MatchInvariantsArea, NameTheFirstCellOfNoTeamAndCountersThatDisagreeWithTheCells) {
    engine::RuntimeScope rt;
    ASSERT_TRUE(StartGameSceneInMainMenu());
    MatchInvariants invariants;
    GameField* field = MatchProbe::Field();
    ASSERT_EQ(invariants.Check(), std::nullopt);

    struct Case {
        std::vector<std::pair<engine::Vector2Int, int>> owners;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {{{{0, 0}, Team::AIId}}, "the area counters 1050 and 1050 differ from the owned cells 1049 and 1051"},
        // Two cells that change hands both ways keep the counts right.
        {{{{34, 59}, Team::HumanId}, {{0, 0}, Team::AIId}}, std::nullopt},
        {{{{3, 2}, 7}}, "cell (3, 2) is owned by unknown team 7"},
        // The first in row order is named, whatever the other cells hold.
        {{{{34, 59}, -1}, {{5, 40}, 2}}, "cell (5, 40) is owned by unknown team 2"},
    };
    for (const Case& c : cases) {
        std::vector<int> saved;
        for (auto [cell, owner] : c.owners) {
            saved.push_back(field->GetCell(cell)->Occupation);
            field->GetCell(cell)->Occupation = owner;
        }
        EXPECT_EQ(invariants.CheckAll(), c.message);
        for (std::size_t i = 0; i < saved.size(); ++i)
            field->GetCell(c.owners[i].first)->Occupation = saved[i];
        EXPECT_EQ(invariants.CheckAll(), std::nullopt) << "restored after: " << c.message.value_or("swap");
    }
}

TEST(MatchInvariantsArea, EveryFrameFollowsTheFieldsChangesAndTheWholeGridIsCountedPeriodically) {
    engine::RuntimeScope rt;
    ASSERT_TRUE(StartGameSceneInMainMenu());
    MatchInvariants invariants;
    GameField* field = MatchProbe::Field();
    ASSERT_EQ(invariants.Check(), std::nullopt);
    Team& human = *field->HumanTeam;
    PlayerData painter{0, &human, 1, 1};
    PlayerData* before = field->CurrentDrawingPlayer;

    // A cell taken behind the field's back is caught by the next count of the whole grid.
    field->GetCell({4, 50})->Occupation = Team::HumanId;
    int frames = 1;
    std::optional<std::string> broken;
    while (!(broken = invariants.Check()) && frames <= MatchInvariants::FullAreaCheckFrames)
        ++frames;
    EXPECT_EQ(broken, "the area counters 1050 and 1050 differ from the owned cells 1051 and 1049");
    EXPECT_LE(frames, MatchInvariants::FullAreaCheckFrames);
    field->GetCell({4, 50})->Occupation = Team::AIId;
    EXPECT_EQ(invariants.Check(), std::nullopt);

    // Changes made by the field, with its counters, are followed frame by frame: a brush of the
    // human team over the AI's half, then a cell of the same frame that no counter saw.
    field->CurrentDrawingPlayer = &painter;
    field->ApplyBrush({17, 40});
    EXPECT_GT(field->PlayerArea(), 1050);
    EXPECT_EQ(invariants.Check(), std::nullopt);
    field->ApplyBrush({17, 40});
    field->GetCell({30, 58})->Occupation = Team::HumanId;
    EXPECT_TRUE(invariants.CheckAll().has_value());
    field->GetCell({30, 58})->Occupation = Team::AIId;
    EXPECT_EQ(invariants.Check(), std::nullopt);
    field->CurrentDrawingPlayer = before;
}

} // namespace
