// The staged level bar bound on a hand-built bar, outside a game scene: the run has five levels.
#include "ScreenTrees.h"

#include "app/screens/MenuScreensBinding.h"
#include "engine/Log.h"
#include "ui/components/ProgressBarBonusLevelPointHandler.h"
#include "ui/components/ProgressBarLevelPointHandler.h"
#include "ui/components/ProgressBarStagedHandler.h"

#include <string>

using namespace screentest;
using VeskGames::StandardUiComponents::ProgressBarStagedHandler;
using VeskGames::StandardUiComponents::ProgressBarStaged::ProgressBarBonusLevelPointHandler;

namespace {

// Binds a staged bar on a hand-built tree and checks how its points and keys are created, coloured
// and animated. MakeBar stores the level, builds and binds the bar and runs one frame, after which
// the copied points exist. LitPoints and LitKeys then turn the image colours into strings of '1'
// and '0', so a whole bar can be compared at once. The bar member is shared by these helpers and
// has to be set before they are used.
class ProgressBarBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::SetScreenSize({1080, 1920});
        canvas = engine::GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    // The level is stored before binding so that the bar finds it when it first looks. Each call
    // builds another bar and points the member at it without removing the earlier one, so a caller
    // that loops has to destroy the old bar itself.
    ProgressBarStagedHandler* MakeBar(int levelsWon, bool isSuccessBar) {
        VeskGames::UserDataManager::SetCurrentLevel(levelsWon);
        bar = ProgressBarTree(canvas);
        ProgressBarStagedHandler* handler = discturf::BindProgressBar(*bar, isSuccessBar);
        rt->Step();
        return handler;
    }

    /// Which points are lit ('1') and which are not ('0'), left to right.
    std::string LitPoints() const {
        std::string lit;
        engine::Transform* points = bar->transform().Find("Points");
        for (engine::Transform* point : points->children())
            lit += point->gameObject().GetComponent<engine::ui::Image>()->color == PointGreen ? '1' : '0';
        return lit;
    }

    // The keys are children of the bonus point, the fifth child, so this can be used only on a bar
    // with its full run of five points.
    std::string LitKeys() const {
        std::string lit;
        engine::Transform* bonus = bar->transform().Find("Points")->GetChild(4);
        for (int k = 0; k < 4; ++k)
            lit += bonus->Find("Key" + std::to_string(k))
                               ->gameObject()
                               .GetComponent<engine::ui::Image>()
                               ->color == KeyGold
                       ? '1'
                       : '0';
        return lit;
    }

    // Hides and shows the bar within one frame, which puts it through the same switch as a screen
    // that comes back.
    void ShowAgain() {
        bar->SetActive(false);
        bar->SetActive(true);
    }

    engine::RuntimeScope rt;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* bar = nullptr;
};

TEST_F(ProgressBarBindingTest, PointsAreCopiedFromTheTemplatesAndSpreadBetweenTheAnchors) {
    ProgressBarStagedHandler* handler = MakeBar(0, false);
    engine::Transform* points = bar->transform().Find("Points");
    ASSERT_EQ(points->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& point = points->GetChild(i)->gameObject();
        EXPECT_TRUE(point.activeSelf()) << "a copy of a switched-off template is shown";
        // The anchors lie at -400 and 400, so five points leave four gaps of 200: point 0 sits on
        // the left anchor, point 2 at 0 and point 4 on the right anchor.
        EXPECT_FLOAT_EQ(point.transform().localPosition().x, -400.0f + 200.0f * i);
        EXPECT_EQ(point.transform().localScale(), engine::Vector3::One());
        // The first four points come from the level template and the last from the bonus template,
        // told apart by their pictures.
        EXPECT_EQ(point.GetComponent<engine::ui::Image>()->sprite, i < 4 ? "circle" : "chest");
    }
    EXPECT_EQ(handler->bonusHandler.get(),
              points->GetChild(4)->gameObject().GetComponent<ProgressBarBonusLevelPointHandler>());
    EXPECT_EQ(handler->bonusHandler->keys.size(), 4u);
    // The templates themselves must stay hidden, or they would show up next to their copies.
    EXPECT_FALSE(bar->transform().Find("LevelPointTemplate")->gameObject().activeSelf());
    EXPECT_FALSE(bar->transform().Find("BonusPointTemplate")->gameObject().activeSelf());
}

TEST_F(ProgressBarBindingTest, APlainBarLightsTheWonLevelsAndASuccessBarTheLevelJustWonToo) {
    struct Case {
        int levelsWon; // SegmentIndex is levelsWon % 5
        bool isSuccessBar;
        const char* points;
        const char* keys;
    };
    // For 7 levels won the index is 7 % 5 = 2: points 0 and 1 are lit, and the success bar adds
    // point 2, giving "11100". With 4 won the success bar adds the bonus point, but the keys stay
    // at "1111", as there is no fifth one.
    const Case cases[] = {
        {0, false, "00000", "0000"}, {2, false, "11000", "1100"}, {2, true, "11100", "1110"},
        {4, false, "11110", "1111"}, {4, true, "11111", "1111"},  {7, true, "11100", "1110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("levels won " + std::to_string(c.levelsWon) +
                     (c.isSuccessBar ? ", success bar" : ", plain bar"));
        MakeBar(c.levelsWon, c.isSuccessBar);
        ShowAgain();
        EXPECT_EQ(LitPoints(), c.points);
        EXPECT_EQ(LitKeys(), c.keys);
        // Removes this round's bar before the next is built, so that one bar at a time hangs under
        // the canvas.
        engine::Object::DestroyImmediate(bar);
    }
}

TEST_F(ProgressBarBindingTest, UnlitPartsShowTheSamePictureInGrey) {
    MakeBar(2, false);
    engine::Transform* points = bar->transform().Find("Points");
    // With two levels won, point 3 is well past the lit ones. Its picture has to match the
    // template's, with the colour alone marking it as unlit.
    const auto* unlit = points->GetChild(3)->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(unlit->sprite, "circle");
    EXPECT_NE(unlit->color, PointGreen);
    const auto* key = points->GetChild(4)->Find("Key3")->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(key->sprite, "key");
    EXPECT_NE(key->color, KeyGold);
}

TEST_F(ProgressBarBindingTest, AWinWhileTheBarIsShownDropsInThePointOfTheLevelWon) {
    MakeBar(2, false);
    engine::GameObject& point = bar->transform().Find("Points")->GetChild(2)->gameObject();
    GameManager::OnLevelComplete().Invoke(false);
    int frames = 0;
    // The limit of 60 frames ends the loop if the point never lights. While it is waiting, the
    // point must keep its normal size.
    while (LitPoints() == "11000" && frames < 60) {
        EXPECT_EQ(point.transform().localScale(), engine::Vector3::One());
        rt->Step();
        ++frames;
    }
    EXPECT_EQ(LitPoints(), "11100");
    // The message's 0.35 s comes to 21 frames at 60 frames a second; one frame either way is
    // allowed for where the step falls.
    EXPECT_NEAR(frames, 21, 1) << "lit 0.35 s after the win";
    EXPECT_FLOAT_EQ(point.transform().localScale().x, 5.0f) << "starts from five times its size";
    // After 8 frames the scale must already have fallen from 5 to below 2 without having reached
    // 1; a linear drop over the same time would be slower at first.
    rt->Steps(8);
    const float early = point.transform().localScale().x;
    EXPECT_LT(early, 2.0f) << "out-expo: most of the drop happens early";
    EXPECT_GT(early, 1.0f);
    rt->Steps(30);
    EXPECT_EQ(point.transform().localScale(), engine::Vector3::One());
}

TEST_F(ProgressBarBindingTest, AWinWhileTheBarIsHiddenAnimatesNothing) {
    MakeBar(2, false);
    bar->SetActive(false);
    GameManager::OnLevelComplete().Invoke(false);
    bar->SetActive(true);
    // Well past the 21 frames after which a visible bar lights the point, so an animation that was
    // merely delayed would be caught as well.
    rt->Steps(40);
    EXPECT_EQ(LitPoints(), "11000");
}

TEST_F(ProgressBarBindingTest, MissingPartsAreReportedAndTheRestIsBound) {
    engine::LogCapture log;
    // MakeBar can't be used here, because the template has to be removed after the tree is built
    // and before it is bound.
    VeskGames::UserDataManager::SetCurrentLevel(1);
    bar = ProgressBarTree(canvas);
    engine::Object::DestroyImmediate(&bar->transform().Find("BonusPointTemplate")->gameObject());
    ProgressBarStagedHandler* handler = discturf::BindProgressBar(*bar, false);
    rt->Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ProgressBar/BonusPointTemplate"));
    EXPECT_EQ(bar->transform().Find("Points")->childCount(), 4) << "the bonus point is left out";
    // One level won lights the first of the four points that are left, so the string has four
    // characters, not five.
    EXPECT_EQ(LitPoints(), "1000");
    EXPECT_EQ(handler->bonusHandler.get(), nullptr);
}

} // namespace
