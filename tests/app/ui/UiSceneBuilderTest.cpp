// The game scene's UI as the builder makes it: the canvas, the screens in order, the currency
// flow's container, the popups canvas, and screens that come alive once a binder gives them a
// handler.
#include "app/UiSceneBuilder.h"
#include "app/UiDriver.h"
#include "app/support/GameSceneStart.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/flow/GameManager.h"
#include "ui/BaseUIHandler.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/popup/PopupSettings.h"
#include "ui/screens/LoadingUIHandler.h"

#include <gtest/gtest.h>

using namespace discturf;
using engine::GameObject;

namespace {

// Direct children only, in sibling order, so comparing the result checks the order as well as the
// names.
std::vector<std::string> ChildNames(const GameObject& go) {
    std::vector<std::string> names;
    for (const engine::Transform* child : go.transform().children())
        names.push_back(child->gameObject().name());
    return names;
}

TEST(UiSceneBuilder, TheGameSceneHoldsTheCanvasWithEveryScreenTheFlowContainerAndThePopups) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    ASSERT_TRUE(StartGameSceneInMainMenu());
    // Only errors fail the start of the scene; other entries are let through.
    for (const engine::LogEntry& e : log.Entries())
        EXPECT_NE(e.type, engine::LogType::Error) << e.message;
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    const GameObject& ui = manager->gameObject();
    EXPECT_EQ(ui.name(), "UI");
    ASSERT_NE(manager->canvas(), nullptr);
    EXPECT_TRUE(manager->canvas()->isRootCanvas());
    EXPECT_EQ(ChildNames(ui), (std::vector<std::string>{"MainMenu", "InGame", "LevelCompleted", "GameOver",
                                                        "Loading", "VeskFlow", "Debug", "Popups"}));

    GameObject& veskFlow = ui.transform().Find("VeskFlow")->gameObject();
    EXPECT_EQ(manager->veskFlowParent.get(), &engine::ui::RectOf(veskFlow));
    // The container's corner lies at the middle of a 1080 by 1920 screen: 1080 / 2 = 540 and 1920
    // / 2 = 960.
    const engine::Rect flow = engine::ui::RectOf(veskFlow).worldRect();
    EXPECT_FLOAT_EQ(flow.x, 540);
    EXPECT_FLOAT_EQ(flow.y, 960);
    EXPECT_EQ(veskFlow.transform().localScale(), engine::Vector3::One());

    GameObject& popups = ui.transform().Find("Popups")->gameObject();
    auto* popupCanvas = popups.GetComponent<engine::ui::Canvas>();
    ASSERT_NE(popupCanvas, nullptr);
    // Must be strictly greater: the popups canvas has to draw over every screen of the main one,
    // and equal orders would not settle which is on top.
    EXPECT_GT(popupCanvas->sortingOrder, manager->canvas()->sortingOrder);
    EXPECT_NE(popups.GetComponent<VeskGames::PopupManager>(), nullptr);
    EXPECT_TRUE(ChildNames(popups).empty()) << "popups are built when shown";
    // The popup's type is already known to the manager although no object for it exists yet.
    EXPECT_TRUE(VeskGames::PopupManager::ContainsPopup<VeskGames::Popup::PopupSettings>());
    EXPECT_EQ(manager->loadingUi.get(), ui.transform()
                                            .Find("Loading")
                                            ->gameObject()
                                            .GetComponent<VeskGames::StandardScreens::LoadingUIHandler>());

    // Once the loading overlay has faded out, the main menu is the one screen shown.
    GameObject& loading = ui.transform().Find("Loading")->gameObject();
    // The wait is bounded, so an overlay that never goes away fails the test here and does not
    // hang it.
    ASSERT_TRUE(rt->StepUntil([&] { return !loading.activeSelf(); }, 120));
    std::vector<GameStates> states;
    for (const auto& screen : manager->uis)
        states.push_back(screen->ScreenOfState);
    // Loading, VeskFlow, Debug and Popups are children of the canvas too, but they belong to no
    // entry of this list, which holds one screen for each of these four states.
    EXPECT_EQ(states, (std::vector<GameStates>{GameStates::MainMenu, GameStates::Gameplay,
                                               GameStates::LevelCompleted, GameStates::GameOver}));
    for (const char* screen : {"InGame", "LevelCompleted", "GameOver", "Loading"})
        EXPECT_FALSE(ui.transform().Find(screen)->gameObject().activeSelf()) << screen;
    EXPECT_EQ(manager->currentUi.get(), manager->uis[0].get());
}

// A stand-in screen handler, as a binder would add one.
class TestScreen : public VeskGames::BaseUIHandler {};

TEST(UiSceneBuilder, BoundScreensJoinTheManagerAndAppearOnTheirStateUnboundOnesStayOff) {
    engine::RuntimeScope rt;
    std::vector<std::string> bound;
    int plays = 0;
    engine::Subscription playSub;
    // Makes a binder for a state. The state is captured by value because the parameter is gone by
    // the time the binder runs; the list of names lives in the test body and is captured by
    // reference.
    auto screen = [&](GameStates state) {
        return [&, state](GameObject& root) {
            bound.push_back(root.name());
            root.AddComponent<TestScreen>()->ScreenOfState = state;
        };
    };
    UiSceneBuilder::Binders binders = {{"GameOver", screen(GameStates::GameOver)},
                                       {"Loading", screen(GameStates::LoadingLevel)}};
    // Does what a plain binder does, then also listens to the play button. The subscription is
    // kept in playSub, outside the binder, so that it is still there when the button is tapped.
    binders["MainMenu"] = [&](GameObject& root) {
        screen(GameStates::MainMenu)(root);
        auto* play = root.transform().Find("PlayButton")->gameObject().GetComponent<engine::ui::Button>();
        playSub = play->onClick.Subscribe([&] { ++plays; });
    };
    const UiSceneBuilder::Built built = UiSceneBuilder::Build(binders);
    // The binders were given as GameOver, Loading, MainMenu, but they run in the order of the
    // screens on the canvas.
    EXPECT_EQ(bound, (std::vector<std::string>{"MainMenu", "GameOver", "Loading"}));
    ASSERT_EQ(built.manager->uis.size(), 2u) << "the loading overlay is not a state's screen";
    EXPECT_EQ(built.manager->uis[0].get(), built.roots.at("MainMenu")->GetComponent<TestScreen>());
    EXPECT_EQ(built.manager->uis[1].get(), built.roots.at("GameOver")->GetComponent<TestScreen>());
    // InGame was given no binder, so it has no handler that could ever show it and is switched off
    // by the build.
    EXPECT_FALSE(built.roots.at("InGame")->activeSelf());
    EXPECT_TRUE(built.roots.at("Loading")->activeSelf())
        << "the overlay is shown until the start-up hides it";
    // The game's start-up does not run in this test, so the overlay is taken away by hand before
    // the menu is tried.
    built.roots.at("Loading")->GetComponent<TestScreen>()->Disappear(0, true);
    rt->Step();
    EXPECT_FALSE(built.roots.at("MainMenu")->activeSelf()) << "hidden by the manager's start";

    UiDriver driver([&] { rt->Step(); });
    // Binding a screen does not show it: until its state is announced, the button is refused as
    // hidden.
    EXPECT_EQ(driver.Tap("MainMenu/PlayButton").value_or("tapped"), "hidden: MainMenu/PlayButton");
    // Raises the event directly, which is all the screens need in order to react; no game manager
    // is set up here.
    GameManager::OnGameStateChange().Invoke(GameStates::MainMenu);
    auto* menu = built.roots.at("MainMenu")->GetComponent<TestScreen>();
    // The tap has to wait until the menu has finished appearing.
    ASSERT_TRUE(rt->StepUntil([&] { return menu->HasAppeared(); }, 120));
    EXPECT_EQ(driver.Tap("MainMenu/PlayButton"), std::nullopt);
    // Exactly one click, so the refused tap above did not reach the button either.
    EXPECT_EQ(plays, 1);
}

} // namespace
