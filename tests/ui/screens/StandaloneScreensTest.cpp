// The screens no scene of this game shows (results, time-out, name entry), in a game scene.
#include "game/flow/FlowTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/fade/UIFadeCanvasGroupFade.h"
#include "ui/screens/IOMainMenuUIHandler.h"
#include "ui/screens/ResultElementHandler.h"
#include "ui/screens/ResultsUIHandler.h"
#include "ui/screens/TimeoutUIHandler.h"

#include <vector>

using namespace flowtest;
using VeskGames::IOComponents::ResultElementData;
using VeskGames::IOComponents::ResultElementHandler;
using VeskGames::StandardScreens::ResultsUIHandler;
using VeskGames::StandardScreens::TimeoutUIHandler;

namespace {

// Callers use the result unchecked, so a UIManager must already exist in the scene.
UIManager* SceneUiManager() {
    return engine::SceneManager::FindObjectOfType<UIManager>(true);
}

/// A row: a node with a handler and its three texts and two images.
engine::GameObject* MakeRow(engine::Transform* parent) {
    engine::GameObject* row = engine::ui::CreateNode("Row", parent ? &parent->gameObject() : nullptr);
    auto* handler = row->AddComponent<ResultElementHandler>();
    handler->rankText = engine::ui::CreateNode("Rank", row)->AddComponent<engine::ui::Text>();
    handler->nameText = engine::ui::CreateNode("Name", row)->AddComponent<engine::ui::Text>();
    handler->rewardText = engine::ui::CreateNode("Reward", row)->AddComponent<engine::ui::Text>();
    // Four entries make a full set, so Init has a colour for every place. They are all white
    // because no test here looks at row colours.
    handler->rankColors = {engine::Color::White(), engine::Color::White(), engine::Color::White(),
                           engine::Color::White()};
    return row;
}

/// A screen that takes `fade` seconds to come in.
template <class Screen> Screen* AddScreen(const char* name, float fade) {
    // The screen becomes a child of the UIManager's object. Its canvas group is made first because
    // the fade component needs it as its target.
    engine::GameObject* object = engine::ui::CreateNode(name, &SceneUiManager()->gameObject());
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    auto* fadeIn = object->AddComponent<VeskGames::UIFadeComponents::UIFadeCanvasGroupFade>();
    fadeIn->cg = group;
    fadeIn->fadeTime = fade;
    auto* screen = object->AddComponent<Screen>();
    // The manager finds its screens through this list, so a screen made by hand has to be entered
    // in it.
    SceneUiManager()->uis.emplace_back(screen);
    return screen;
}

class StandaloneScreensTest : public FlowTest {};

TEST_F(StandaloneScreensTest, TheResultsScreenListsTheRowsInOrderAndShowsThePlayersRank) {
    // The callback captures nothing and hands nothing back, so the test looks the screen up again
    // once the scene is running.
    RegisterGameScene([] {
        auto* results = AddScreen<ResultsUIHandler>("Results", 0.1f);
        results->resultElementTemplate = MakeRow;
        results->resultsParent = &engine::ui::CreateNode("Rows", &results->gameObject())->transform();
        results->playerRankText =
            engine::ui::CreateNode("PlayerRank", &results->gameObject())->AddComponent<engine::ui::Text>();
    });
    StartInMainMenu();
    auto* results = engine::SceneManager::FindObjectOfType<ResultsUIHandler>(true);
    // The row flagged as the player's own is the second, with rank 2, which is where the "2nd"
    // below comes from.
    results->Init({{"Ann", 1, false, 30, false}, {"You", 2, false, 20, true}, {"Cy", 3, true, 0, false}});

    engine::Transform* rows = results->resultsParent.get();
    ASSERT_EQ(rows->childCount(), 3);
    const char* names[] = {"Ann", "You", "Cy"};
    // Child order is display order, so the rows must be appended in the order of the records.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows->GetChild(i)->gameObject().GetComponent<ResultElementHandler>()->nameText->text,
                  names[i]);
    EXPECT_EQ(results->playerRankText->text, "2nd");

    // The counter is static and may already have been raised by earlier loading, so the test
    // compares it with its value just before the tap.
    const int loadsBefore = UIManager::ShowLoadingCount();
    results->OnContinueButtonTap();
    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore + 1);
}

TEST_F(StandaloneScreensTest, ARowTemplateWithoutARowIsReportedAndSkipped) {
    RegisterGameScene([] {
        auto* results = AddScreen<ResultsUIHandler>("Results", 0.1f);
        // Returns a node without a ResultElementHandler. The parent may be null because this test
        // sets no resultsParent, and playerRankText stays unset too, so Init has to manage without
        // either.
        results->resultElementTemplate = [](engine::Transform* parent) {
            return engine::ui::CreateNode("NotARow", parent ? &parent->gameObject() : nullptr);
        };
    });
    StartInMainMenu();
    // Capturing starts after the scene is up, which keeps start-up messages out of the check. The
    // error must name the record whose row could not be made.
    engine::LogCapture log;
    engine::SceneManager::FindObjectOfType<ResultsUIHandler>(true)->Init({{"Ann", 1, false, 30, true}});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'Ann'"));
}

TEST_F(StandaloneScreensTest, TheTimeOutScreenHandsOverToTheResultsAfterTwoSeconds) {
    // No game manager: its state changes would switch the screens themselves.
    engine::GameObject::Create("UI")->AddComponent<UIManager>();
    // Lets the manager start before any screen is added to it.
    rt->Step();
    auto* results = AddScreen<ResultsUIHandler>("Results", 0.1f);
    AddScreen<TimeoutUIHandler>("Timeout", 0.1f);
    // The two checks bracket the hand-over: nothing after 115 steps (1.92 s), and the results in
    // place within 20 more, at 135 steps or 2.25 s.
    rt->Steps(115); // 1.92 s
    EXPECT_FALSE(results->HasAppeared());
    EXPECT_TRUE(rt->StepUntil([&] { return results->HasAppeared(); }, 20)) << "by 2.25 s";
    EXPECT_EQ(SceneUiManager()->currentUi.get(), results);
}

TEST_F(StandaloneScreensTest, TheNameFieldShowsTheStoredNameAndStoresEveryEdit) {
    // Stored before the scene starts, because the menu copies the name into its field as it comes
    // up.
    VeskGames::UserDataManager::SetPlayerName("Ann");
    RegisterGameScene([] {
        auto* menu = AddScreen<IOMainMenuUIHandler>("IOMainMenu", 0.1f);
        menu->playerNameInputField =
            engine::ui::CreateNode("Name", &menu->gameObject())->AddComponent<engine::ui::Text>();
    });
    GameManager& gm = StartInMainMenu();
    auto* menu = engine::SceneManager::FindObjectOfType<IOMainMenuUIHandler>(true);
    EXPECT_EQ(menu->playerNameInputField->text, "Ann");
    // Each change is stored at once, with no confirming step, so pressing play afterwards has
    // nothing left to save.
    menu->OnInputFieldValueChange("Bo");
    EXPECT_EQ(VeskGames::UserDataManager::PlayerName(), "Bo");
    menu->OnPlayButtonClick();
    EXPECT_EQ(gm.CurrentState(), GameStates::Gameplay);
}

} // namespace
