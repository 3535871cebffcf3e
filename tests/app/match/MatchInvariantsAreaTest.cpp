// The ownership rules of the match invariants: every cell belongs to one of the two teams and the
// area counters equal the cells each team owns.
#include "app/GameSceneBuilder.h"
#include "app/MatchInvariants.h"
#include "app/MatchProbe.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "game/field/GameField.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/Team.h"
#include "game/tutorial/TutorialState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(MatchInvariantsArea, NameTheFirstCellOfNoTeamAndCountersThatDisagreeWithTheCells) {
    engine::RuntimeScope rt;
    GameSceneBuilder::Register();
    VeskGames::UserDataManager::SetTutorialState(static_cast<int>(TutorialState::Finished));
    engine::SceneManager::LoadScene(GameSceneBuilder::SceneName);
    ASSERT_TRUE(rt->StepUntil([] { return MatchProbe::State() == GameStates::MainMenu; }, 10));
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
        EXPECT_EQ(invariants.Check(), c.message);
        for (std::size_t i = 0; i < saved.size(); ++i)
            field->GetCell(c.owners[i].first)->Occupation = saved[i];
        EXPECT_EQ(invariants.Check(), std::nullopt) << "restored after: " << c.message.value_or("swap");
    }
}

} // namespace
