// The screen binders on hand-built trees, outside a game scene: what they add where, and the
// links from the buttons.
#include "ScreenTrees.h"

#include "app/screens/MenuScreensBinding.h"
#include "engine/Log.h"
#include "ui/components/FinalScoreGroupHandler.h"
#include "ui/components/HighScoreGroupHandler.h"
#include "ui/components/LevelCompletedGroup.h"
#include "ui/components/LevelFailedGroup.h"
#include "ui/components/LevelIndicatorHandler.h"
#include "ui/components/ProgressBarStagedHandler.h"
#include "ui/components/RewardAmountHandler.h"
#include "ui/components/SkipButtonHandler.h"
#include "ui/fade/UIFadeBackground.h"
#include "ui/fade/UIFadeCanvasGroupFade.h"
#include "ui/fade/UIFadeElementPop.h"
#include "ui/screens/GameOverUIHandler.h"
#include "ui/screens/LevelCompletedUIHandler.h"
#include "ui/screens/MainMenuUIHandler.h"

#include <algorithm>

using namespace screentest;
using namespace VeskGames::StandardUiComponents;
using namespace VeskGames::StandardScreens;
using namespace VeskGames::UIFadeComponents;

namespace {

// Runs the screen binders on hand-built trees and checks which components they attach, which
// widgets those components point to and what the buttons reach. Each test builds a tree under a
// fresh canvas, binds it and compares the handler's references with the objects found by path.
// Tests that tap run a frame first and then send touches through the input feed. Parts are removed
// either before binding, to see that the rest is still bound, or after it, to see that the button
// links cope with a handler that is gone.
class MenuScreensBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::SetScreenSize({1080, 1920});
        canvas = engine::GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    // Gives null when the object exists without a T. When the path itself is missing, At records a
    // failure and falls back to root, so the component is then looked up on root.
    template <class T> static T* On(engine::GameObject& root, const std::string& path) {
        return At(root, path).GetComponent<T>();
    }
    static engine::ui::Text* TextAt(engine::GameObject& root, const std::string& path) {
        return On<engine::ui::Text>(root, path);
    }
    // Tells whether the pop component on the screen's root lists the object at this path, compared
    // by address. Gives false when the root has no such component.
    static bool Pops(engine::GameObject& root, const std::string& path) {
        const auto* pop = root.GetComponent<UIFadeElementPop>();
        engine::GameObject* element = &At(root, path);
        return pop && std::any_of(pop->uiElements.begin(), pop->uiElements.end(),
                                  [&](const auto& e) { return e.get() == element; });
    }

    // As a member it exists before SetUp runs, so the canvas is created inside a live runtime. The
    // test framework builds a new fixture for each test, which gives each one its own scope.
    engine::RuntimeScope rt;
    engine::GameObject* canvas = nullptr;
};

TEST_F(MenuScreensBindingTest, TheMainMenuGetsItsScreenCaptionBarAndFade) {
    engine::GameObject& root = *MainMenuTree(canvas);
    MainMenuUIHandler* menu = discturf::BindMainMenu(root);
    ASSERT_EQ(root.GetComponent<MainMenuUIHandler>(), menu);
    EXPECT_EQ(menu->ScreenOfState, GameStates::MainMenu);
    auto* caption = On<LevelIndicatorHandler>(root, "LevelText");
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->levelText.get(), TextAt(root, "LevelText"));
    auto* bar = On<ProgressBarStagedHandler>(root, "ProgressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isSuccessBar);
    auto* fade = root.GetComponent<UIFadeCanvasGroupFade>();
    ASSERT_NE(fade, nullptr);
    // The fade has to act on the same canvas group that the screen handler uses; a second group
    // would leave the two out of step.
    EXPECT_EQ(fade->cg.get(), menu->cg());
    // The count would grow if BindMainMenu attached a component of its own to the panel.
    EXPECT_EQ(root.transform().Find("CurrencyPanel")->gameObject().components().size(), 3u)
        << "the currency panel is left to its own binder";
}

TEST_F(MenuScreensBindingTest, TheLevelCompletedScreenGetsItsGroupsRewardSuccessBarAndButton) {
    engine::GameObject& root = *LevelCompletedTree(canvas);
    LevelCompletedUIHandler* screen = discturf::BindLevelCompleted(root);
    EXPECT_EQ(screen->ScreenOfState, GameStates::LevelCompleted);
    EXPECT_EQ(screen->continueButton.get(), &At(root, "ContinueButton").transform());
    EXPECT_EQ(screen->continueButtonText.get(), TextAt(root, "ContinueButton/ContinueText"));
    ASSERT_EQ(screen->rewardHandler.get(), On<RewardAmountHandler>(root, "RewardText"));
    EXPECT_EQ(screen->rewardHandler->rewardText.get(), TextAt(root, "RewardText"));
    EXPECT_EQ(On<LevelCompletedGroup>(root, "LevelGroup")->levelText.get(),
              TextAt(root, "LevelGroup/LevelText"));
    EXPECT_EQ(On<FinalScoreGroupHandler>(root, "ScoreGroup")->scoreValueText.get(),
              TextAt(root, "ScoreGroup/ScoreText"));
    EXPECT_EQ(On<HighScoreGroupHandler>(root, "BestGroup")->highScoreText.get(),
              TextAt(root, "BestGroup/BestText"));
    // The same bar tree is bound as a plain bar on the main menu; on this screen it must be the
    // kind that also lights the level just won.
    EXPECT_TRUE(On<ProgressBarStagedHandler>(root, "ProgressBar")->isSuccessBar);
    ASSERT_NE(root.GetComponent<UIFadeBackground>(), nullptr);
    EXPECT_EQ(root.GetComponent<UIFadeBackground>()->background.get(), On<engine::ui::Image>(root, "Dim"));
    EXPECT_TRUE(Pops(root, "ContinueButton")) << "the screen's entrance brings the button in";
    EXPECT_TRUE(Pops(root, "RewardText"));
}

TEST_F(MenuScreensBindingTest, TheGameOverScreenGetsItsGroupAndButtons) {
    engine::GameObject& root = *GameOverTree(canvas);
    GameOverUIHandler* screen = discturf::BindGameOver(root);
    EXPECT_EQ(screen->ScreenOfState, GameStates::GameOver);
    // The handler's continueButton refers to the retry button here, so code that works on that
    // field acts on RetryButton.
    EXPECT_EQ(screen->continueButton.get(), &At(root, "RetryButton").transform());
    auto* group = On<LevelFailedGroup>(root, "LevelGroup");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->levelText.get(), TextAt(root, "LevelGroup/LevelText"));
    EXPECT_EQ(group->percentText.get(), TextAt(root, "LevelGroup/PercentText"));
    EXPECT_TRUE(Pops(root, "RetryButton"));
    EXPECT_TRUE(Pops(root, "SkipButton"));
}

TEST_F(MenuScreensBindingTest, ATapOnTheSkipButtonReachesTheSkipHandler) {
    engine::GameObject& root = *GameOverTree(canvas);
    discturf::BindGameOver(root);
    // Lets the freshly bound tree run one frame before input arrives.
    rt->Step();
    auto* skip = On<SkipButtonHandler>(root, "SkipButton");
    ASSERT_NE(skip, nullptr);
    int skips = 0;
    // The returned handle is kept in a local so that it lasts for both taps.
    auto counting = skip->OnRewardSuccess.Subscribe([&] { ++skips; });
    Tap(*rt, At(root, "SkipButton"));
    EXPECT_EQ(skips, 1);
    // The counter-check: a tap on the other button must leave the skip count at 1.
    Tap(*rt, At(root, "RetryButton"));
    EXPECT_EQ(skips, 1);
}

TEST_F(MenuScreensBindingTest, ATapAfterTheScreenHandlerIsGoneDoesNothing) {
    engine::GameObject& root = *GameOverTree(canvas);
    GameOverUIHandler* screen = discturf::BindGameOver(root);
    rt->Step();
    // Removes just the handler component. The buttons and their links stay in the tree, so the
    // taps below still arrive and must neither crash nor start a load.
    engine::Object::DestroyImmediate(screen);
    const int loadsBefore = UIManager::ShowLoadingCount();
    Tap(*rt, At(root, "RetryButton"));
    Tap(*rt, At(root, "SkipButton"));
    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore);
}

TEST_F(MenuScreensBindingTest, MissingNamesAreReportedWithTheirPathAndTheRestIsBound) {
    // Has to exist before the binders run, as their warnings are what is checked. It stays in
    // place for both screens below.
    engine::LogCapture log;
    engine::GameObject& root = *MainMenuTree(canvas);
    // The parts are removed between building and binding, so the binder meets a tree that never
    // had them as far as it can tell.
    engine::Object::DestroyImmediate(&At(root, "ProgressBar"));
    engine::Object::DestroyImmediate(&At(root, "PlayButton"));
    MainMenuUIHandler* menu = discturf::BindMainMenu(root);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "MainMenu/ProgressBar"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "MainMenu/PlayButton"));
    EXPECT_NE(On<LevelIndicatorHandler>(root, "LevelText"), nullptr);

    engine::GameObject& completed = *LevelCompletedTree(canvas);
    engine::Object::DestroyImmediate(&At(completed, "ContinueButton/ContinueText"));
    LevelCompletedUIHandler* screen = discturf::BindLevelCompleted(completed);
    // The warning has to carry the whole path from the screen's root down, so that a missing
    // nested label can be told from one with the same name elsewhere.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "LevelCompleted/ContinueButton/ContinueText"));
    // A missing label costs just its own reference: the text stays null while the button it
    // belonged to is still linked.
    EXPECT_EQ(screen->continueButtonText.get(), nullptr);
    EXPECT_NE(screen->continueButton.get(), nullptr);
}

} // namespace
