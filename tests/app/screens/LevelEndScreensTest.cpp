// The level-end screens in a game scene, driven through real taps.
#include "ScreensSceneTest.h"

#include "engine/tween/Tween.h"
#include "framework/haptics/VeskHapticManager.h"
#include "ui/PopupManager.h"
#include "ui/screens/GameOverUIHandler.h"
#include "ui/screens/LevelCompletedUIHandler.h"

#include <algorithm>

using namespace screentest;
using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;

namespace {

using LevelEndScreensTest = ScreensSceneTest;

// Plays a match to a win or a loss and checks what the end screen displays and what its buttons
// set off. The fixture's WinLevel and LoseLevel store the number of levels already won, end a
// match and hand back the screen once it has fully appeared. The effects of a button are then read
// from shared state: the count of loading screens, the recorded haptic requests, the stored level
// and the open popups. Loading counts are compared with a value taken just before the tap, while
// haptics are compared with an absolute number, so a Selection pulse raised earlier in a test
// would break it.
std::size_t SelectionHaptics() {
    const auto& requests = VeskHapticManager::Requests();
    return static_cast<std::size_t>(std::count_if(
        requests.begin(), requests.end(), [](const auto& r) { return r.type == HapticTypes::Selection; }));
}

TEST_F(LevelEndScreensTest, WinningTheFirstLevelShowsItsNumberTheRewardAndContinueLeadsToTheNextLevel) {
    // The argument is the number of levels already won, so 0 stands for the first level, which the
    // caption shows as 1.
    engine::GameObject& screen = WinLevel(0);
    EXPECT_EQ(TextOf(screen, "LevelGroup/LevelText"), "LEVEL 1");
    EXPECT_EQ(TextOf(screen, "RewardText"), "<sprite=0> +25");
    EXPECT_EQ(TextOf(screen, "ContinueButton/ContinueText"), "CONTINUE");
    EXPECT_EQ(TextOf(screen, "ScoreGroup/ScoreText"), "0");
    EXPECT_EQ(TextOf(screen, "BestGroup/BestText"), "0");
    const int loadsBefore = UIManager::ShowLoadingCount();

    Tap(*rt, At(screen, "ContinueButton"));

    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore + 1);
    EXPECT_EQ(SelectionHaptics(), 1u);
    EXPECT_EQ(VeskGames::PopupManager::ActivePopupCount(), 0);
}

TEST_F(LevelEndScreensTest, WinningABonusLevelOffersThePrizeAndOpensTheGiftRoomWithoutStartingTheNextLevel) {
    engine::GameObject& screen = WinLevel(4); // level 5 closes the run of five
    EXPECT_EQ(TextOf(screen, "ContinueButton/ContinueText"), "GET PRIZE");
    EXPECT_EQ(TextOf(screen, "LevelGroup/LevelText"), "LEVEL 5");
    const int loadsBefore = UIManager::ShowLoadingCount();

    Tap(*rt, At(screen, "ContinueButton"));
    // Gives the popup a few frames after the tap before the list of active popups is read.
    rt->Steps(5);

    const auto& popups = VeskGames::PopupManager::Instance()->ActivePopups();
    // Must stop the test on failure, because the next check calls back() on this list, which is
    // undefined when it is empty.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(dynamic_cast<PopupGiftRoom*>(popups.back().get()), nullptr);
    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore);
    EXPECT_EQ(engine::SceneManager::Find("LevelCompleted"), &screen) << "the screen stays under the popup";
}

TEST_F(LevelEndScreensTest, ContinueAnswersOneTapPerAppearance) {
    engine::GameObject& screen = WinLevel(1);
    auto* completed = screen.GetComponent<VeskGames::StandardScreens::LevelCompletedUIHandler>();
    const int loadsBefore = UIManager::ShowLoadingCount();
    // Calls the handler directly, twice and with no frame between, so neither the input code nor
    // the load itself can hide a missing guard: the handler has to ignore the second call.
    completed->OnContinueButtonTap();
    completed->OnContinueButtonTap();
    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore + 1);
    EXPECT_EQ(SelectionHaptics(), 1u);
}

TEST_F(LevelEndScreensTest, TheContinueButtonPulsesWhileShownAndRestsOnceTheScreenLeaves) {
    engine::GameObject& screen = WinLevel(1);
    engine::Transform& button = At(screen, "ContinueButton").transform();
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f) << "popped in fully";
    // Start values outside the expected range of 1.0 to 1.1, so the first frame replaces both.
    float largest = 0, smallest = 2;
    for (int frame = 0; frame < 90; ++frame) {
        rt->Step();
        largest = std::max(largest, button.localScale().x);
        smallest = std::min(smallest, button.localScale().x);
    }
    EXPECT_NEAR(largest, 1.1f, 0.005f);
    EXPECT_NEAR(smallest, 1.0f, 0.005f) << "back and forth, not restarting";

    // No frame runs between this state change and the checks below, so the scale has to be reset
    // and the tween ended within the call itself.
    GameManager::Instance()->SetCurrentState(GameStates::MainMenu);
    EXPECT_EQ(button.localScale(), engine::Vector3::One());
    EXPECT_FALSE(engine::Tween::IsTweening(&button));
}

TEST_F(LevelEndScreensTest, TheSuccessBarLightsTheLevelJustWonAndItsKey) {
    engine::GameObject& screen = WinLevel(2); // the third level of a run of five
    engine::Transform& points = At(screen, "ProgressBar/Points").transform();
    ASSERT_EQ(points.childCount(), 5);
    // With two levels won before this match, points 0 and 1 are lit for those and point 2 for the
    // level just won; 3 and 4 stay grey.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(points.GetChild(i)->gameObject().GetComponent<engine::ui::Image>()->color == PointGreen,
                  i <= 2)
            << "point " << i;
    engine::Transform& bonus = *points.GetChild(4);
    // There are four keys for five points. Key k follows point k, so keys 0 to 2 are gold here and
    // key 3 is not.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(
            bonus.Find("Key" + std::to_string(k))->gameObject().GetComponent<engine::ui::Image>()->color ==
                KeyGold,
            k <= 2)
            << "key " << k;
}

TEST_F(LevelEndScreensTest, LosingTheFirstLevelShowsItsNumberAndTheShareWithThePercentSignFirst) {
    // Spells out the steps of LoseLevel, because the area change has to come between the start of
    // the match and the loss.
    VeskGames::UserDataManager::SetCurrentLevel(0);
    GameManager& match = StartMatch();
    // A share of 0.138 is 13.8 percent. The expected "%14" shows that it is rounded to the nearest
    // whole number, as cutting it off would give 13.
    GameManager::OnAreaChange().Invoke(0.138f);
    match.GameOver();
    engine::GameObject& screen = WaitForScreen("GameOver");
    EXPECT_EQ(TextOf(screen, "LevelGroup/LevelText"), "LEVEL 1");
    EXPECT_EQ(TextOf(screen, "LevelGroup/PercentText"), "%14") << "the share the level was lost with";
}

TEST_F(LevelEndScreensTest, RetryReloadsTheLevelOnceWithAPulse) {
    engine::GameObject& screen = LoseLevel(2);
    const int loadsBefore = UIManager::ShowLoadingCount();
    Tap(*rt, At(screen, "RetryButton"));
    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore + 1);
    EXPECT_EQ(SelectionHaptics(), 1u);
    EXPECT_EQ(VeskGames::UserDataManager::CurrentLevel(), 2) << "the same level again";
}

TEST_F(LevelEndScreensTest, RetryAnswersOneTapPerAppearance) {
    engine::GameObject& screen = LoseLevel(2);
    auto* gameOver = screen.GetComponent<VeskGames::StandardScreens::GameOverUIHandler>();
    const int loadsBefore = UIManager::ShowLoadingCount();
    // Two direct calls in the same frame, as in the Continue test: the handler itself must drop
    // the second one.
    gameOver->OnRetryButtonClick();
    gameOver->OnRetryButtonClick();
    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore + 1);
}

TEST_F(LevelEndScreensTest, SkipMovesOnToTheNextLevelOnceWithoutAnAdvert) {
    engine::GameObject& screen = LoseLevel(2);
    const int loadsBefore = UIManager::ShowLoadingCount();
    Tap(*rt, At(screen, "SkipButton"));
    // The second tap comes after the first has already moved the stored level from 2 to 3; if it
    // counted as well, the level would end at 4 and the load count would be one too high.
    Tap(*rt, At(screen, "SkipButton"));
    EXPECT_EQ(UIManager::ShowLoadingCount(), loadsBefore + 1);
    EXPECT_EQ(VeskGames::UserDataManager::CurrentLevel(), 3) << "the next level, once";
    // Unlike Retry and Continue, a skip is expected to leave no Selection pulse.
    EXPECT_EQ(SelectionHaptics(), 0u);
    EXPECT_EQ(VeskGames::PopupManager::ActivePopupCount(), 0);
}

} // namespace
