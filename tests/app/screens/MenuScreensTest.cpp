// The main menu in a game scene, driven through real taps.
#include "ScreensSceneTest.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "ui/components/ProgressBarStagedHandler.h"

using namespace screentest;

namespace {

using MenuScreensTest = ScreensSceneTest;

// Starts the game in the main menu and checks the level caption, the lit points of the bar and how
// often the Play button starts a game. Starts are counted through the game manager's start event,
// so a test sees what a tap leads to and not merely that it arrived.
TEST_F(MenuScreensTest, TheMenuShowsTheCaptionAndTheRunOfLevels) {
    VeskGames::UserDataManager::SetCurrentLevel(2);
    StartInMainMenu();
    engine::GameObject& menu = WaitForScreen("MainMenu");
    EXPECT_EQ(TextOf(menu, "LevelText"), "LEVEL 3");
    engine::GameObject& points = At(menu, "ProgressBar/Points");
    ASSERT_EQ(points.transform().childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto* image = points.transform().GetChild(i)->gameObject().GetComponent<engine::ui::Image>();
        // Two levels won light points 0 and 1. Point 2, the level to be played next, stays grey on
        // this plain bar.
        EXPECT_EQ(image->color == PointGreen, i < 2) << "point " << i;
    }
}

TEST_F(MenuScreensTest, TwoQuickTapsOnPlayStartOneGame) {
    StartInMainMenu();
    engine::GameObject& menu = WaitForScreen("MainMenu");
    int starts = 0;
    auto counting = GameManager::OnGameStarted().Subscribe([&] { ++starts; });
    engine::GameObject& play = At(menu, "PlayButton");

    Tap(*rt, play);
    ASSERT_EQ(starts, 1);
    // Proves that the second tap can still hit something. Without this check the test would also
    // pass if the fading menu simply no longer took touches.
    ASSERT_NE(engine::ui::UiInput::PressTarget(CentreOf(play)), nullptr)
        << "the fading menu still takes taps";
    Tap(*rt, play);

    EXPECT_EQ(starts, 1);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameStates::Gameplay);
}

TEST_F(MenuScreensTest, PlayWorksAgainAfterTheMenuReappears) {
    StartInMainMenu();
    engine::GameObject& menu = WaitForScreen("MainMenu");
    int starts = 0;
    auto counting = GameManager::OnGameStarted().Subscribe([&] { ++starts; });
    Tap(*rt, At(menu, "PlayButton"));
    // Showing the menu again must let Play answer once more, after its first tap was used up.
    GameManager::Instance()->SetCurrentState(GameStates::MainMenu);
    WaitForScreen("MainMenu");
    Tap(*rt, At(menu, "PlayButton"));
    EXPECT_EQ(starts, 2);
}

} // namespace
