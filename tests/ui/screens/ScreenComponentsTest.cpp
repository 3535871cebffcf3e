// Labels, bars and rows of the screens, each on a small node.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/UserDataManager.h"
#include "ui/components/LevelIndicatorHandler.h"
#include "ui/components/ProgressBarHandler.h"
#include "ui/components/RewardAmountHandler.h"
#include "ui/screens/ResultElementHandler.h"

#include <gtest/gtest.h>

#include <string>

using namespace VeskGames::StandardUiComponents;
using VeskGames::IOComponents::ResultElementData;
using VeskGames::IOComponents::ResultElementHandler;

namespace {

// Gives each test a fresh runtime and a root canvas. The runtime is a member, so it exists before
// SetUp creates the first object and lasts until the test is over.
class ScreenComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::SetScreenSize({1080, 1920});
        canvas = engine::GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    // A null parent puts the node directly under the canvas.
    engine::GameObject* Node(const char* name, engine::GameObject* parent,
                             engine::Vector2 size = {100, 100}) {
        engine::GameObject* node = engine::ui::CreateNode(name, parent ? parent : canvas);
        engine::ui::RectOf(*node).SetSizeDelta(size);
        return node;
    }
    engine::ui::Text* TextNode(const char* name, engine::GameObject* parent = nullptr) {
        return Node(name, parent)->AddComponent<engine::ui::Text>();
    }
    engine::ui::Image* ImageNode(const char* name, engine::GameObject* parent = nullptr) {
        return Node(name, parent)->AddComponent<engine::ui::Image>();
    }

    engine::RuntimeScope rt;
    engine::GameObject* canvas = nullptr;
};

TEST_F(ScreenComponentsTest, TheCaptionMarksEveryFourthLevelAsBonus) {
    engine::ui::Text* text = TextNode("LevelText");
    // The caption is written when the object becomes active. Starting inactive makes every
    // SetActive(true) in the loop a real change that refreshes the text.
    text->gameObject().SetActive(false);
    auto* caption = text->gameObject().AddComponent<LevelIndicatorHandler>();
    caption->levelText = text;
    // The stored number counts levels won, so the level shown is one higher: 3 won means level 4
    // and 7 won means level 8, both bonus levels, while 8 won shows level 9.
    const std::pair<int, const char*> cases[] = {
        {0, "LEVEL 1"}, {3, "BONUS LEVEL"}, {7, "BONUS LEVEL"}, {8, "LEVEL 9"}, {10, "LEVEL 11"},
    };
    for (const auto& [levelsWon, shown] : cases) {
        VeskGames::UserDataManager::SetCurrentLevel(levelsWon);
        text->gameObject().SetActive(true);
        EXPECT_EQ(text->text, shown) << levelsWon << " levels won";
        text->gameObject().SetActive(false);
    }
}

TEST_F(ScreenComponentsTest, TheRewardLabelShowsTheIconAndTheWholeAmount) {
    auto* reward = canvas->AddComponent<RewardAmountHandler>();
    reward->rewardText = TextNode("RewardText");
    reward->SetReward(25);
    EXPECT_EQ(reward->rewardText->text, "<sprite=0> +25");
    // Zero keeps its plus sign and its icon; the label is not blanked.
    reward->SetReward(0);
    EXPECT_EQ(reward->rewardText->text, "<sprite=0> +0");
}

// Adds a bar 334 wide holding a fill of 100 by 30. The starting width of 100 matches none of the
// widths expected below, so a bar that never wrote its fill would fail.
class FillBarTest : public ScreenComponentsTest {
protected:
    void SetUp() override {
        ScreenComponentsTest::SetUp();
        engine::GameObject* bar = Node("Bar", nullptr, {334, 40});
        fill = ImageNode("Fill", bar);
        engine::ui::RectOf(fill->gameObject()).SetSizeDelta({100, 30});
        handler = bar->AddComponent<ProgressBarHandler>();
        handler->progressBarFill = fill;
    }
    engine::Vector2 FillSize() const { return fill->rectTransform().size(); }

    engine::ui::Image* fill = nullptr;
    ProgressBarHandler* handler = nullptr;
};

TEST_F(FillBarTest, TheFillRunsFromTheMinimumWidthToTheBarsWidth) {
    // The width is 34 + 300 × percent, with percent held between 0 and 1: 0.5 gives 34 + 150 =
    // 184, 1.5 stops at 334 and -0.2 stops at 34.
    const std::pair<float, float> cases[] = {{0.5f, 184}, {0, 34}, {1, 334}, {1.5f, 334}, {-0.2f, 34}};
    for (const auto& [percent, width] : cases) {
        handler->UpdateBar(percent, false);
        EXPECT_FLOAT_EQ(FillSize().x, width) << "percent " << percent;
        EXPECT_FLOAT_EQ(FillSize().y, 30) << "the height is kept";
    }
}

TEST_F(FillBarTest, AnAnimatedChangeMovesAtTheBarsSpeedAndANewOneReplacesIt) {
    handler->speed = 300; // units per second
    handler->UpdateBar(0, false);
    handler->UpdateBar(1, true); // 300 units: one second
    // Half of the one-second run, so the fill must be strictly between its two ends.
    rt->Steps(30);
    EXPECT_GT(FillSize().x, 34);
    EXPECT_LT(FillSize().x, 334);
    // An immediate change has to cancel the running tween as well as set the width. Otherwise the
    // 90 steps that follow would carry the fill on to 334.
    handler->UpdateBar(0.5f, false);
    rt->Steps(90);
    EXPECT_FLOAT_EQ(FillSize().x, 184) << "the running tween was stopped";

    handler->SetProgressBarColor({1, 0, 0, 1}, true);
    rt->Steps(120);
    EXPECT_EQ(fill->color, (engine::Color{1, 0, 0, 1}));
    // Width and colour have separate ids, so replacing the tween of one leaves the other running.
    EXPECT_NE(handler->tweenIdPercent(), handler->tweenIdColor());
}

// Tweens are looked up by id across all objects, so two bars sharing an id would stop each other.
// No step runs here, which means a tween can vanish only by being cancelled, not by finishing.
TEST_F(FillBarTest, TwoBarsTagTheirTweensApart) {
    engine::GameObject* other = Node("Other", nullptr, {334, 40});
    auto* second = other->AddComponent<ProgressBarHandler>();
    second->progressBarFill = ImageNode("Fill", other);
    handler->speed = second->speed = 100;
    handler->UpdateBar(1, true);
    second->UpdateBar(1, true);
    EXPECT_TRUE(engine::Tween::IsTweeningById(handler->tweenIdPercent()));
    second->UpdateBar(0, false);
    EXPECT_TRUE(engine::Tween::IsTweeningById(handler->tweenIdPercent()));
    EXPECT_FALSE(engine::Tween::IsTweeningById(second->tweenIdPercent()));
}

// Builds one complete row: the background sits on the row itself, the texts and images on child
// nodes. The fourth colour, Plain, serves every rank from 4 on.
class ResultRowTest : public ScreenComponentsTest {
protected:
    void SetUp() override {
        ScreenComponentsTest::SetUp();
        engine::GameObject* row = Node("Row", nullptr, {900, 120});
        handler = row->AddComponent<ResultElementHandler>();
        handler->background = row->AddComponent<engine::ui::Image>();
        handler->rankText = TextNode("Rank", row);
        handler->nameText = TextNode("Name", row);
        handler->rewardText = TextNode("Reward", row);
        handler->deathSkullImage = ImageNode("Skull", row);
        handler->rankStarImage = ImageNode("Star", row);
        handler->rankColors = {Gold, Silver, Bronze, Plain};
        handler->playerBackgroundSprite = {"row_player", {0.2f, 0.8f, 0.4f, 1}};
        handler->opponentBackgroundSprite = {"row_opponent", {1, 1, 1, 1}};
    }

    static constexpr engine::Color Gold{1, 0.8f, 0.2f, 1}, Silver{0.8f, 0.8f, 0.8f, 1},
        Bronze{0.8f, 0.5f, 0.2f, 1}, Plain{0.6f, 0.6f, 0.7f, 1};
    ResultElementHandler* handler = nullptr;
};

TEST_F(ResultRowTest, TheRankTakesItsOrdinalAndTheColourOfItsPlace) {
    struct Case {
        int rank;
        const char* text;
        engine::Color color;
    };
    // Ranks pick colours by rank - 1, held to the list: rank 7 would be index 6 and takes the last
    // entry, rank 0 would be -1 and takes the first. 12 checks that the teens keep "th" although
    // they end in 2, while 22 goes back to "nd".
    const Case cases[] = {{1, "1st", Gold},  {2, "2nd", Silver},  {3, "3rd", Bronze},  {4, "4th", Plain},
                          {7, "7th", Plain}, {12, "12th", Plain}, {22, "22nd", Plain}, {0, "0th", Gold}};
    for (const Case& c : cases) {
        // The record is filled by position: name, rank, dead, reward, and whether the row is the
        // player's own.
        handler->Init({"Bo", c.rank, false, 10, false});
        EXPECT_EQ(handler->rankText->text, c.text) << "rank " << c.rank;
        EXPECT_EQ(handler->rankText->color, c.color) << "rank " << c.rank;
        EXPECT_EQ(handler->rankStarImage->color, c.color) << "rank " << c.rank;
    }
}

TEST_F(ResultRowTest, ADeadPlayerShowsTheSkullInsteadOfTheRank) {
    handler->Init({"Ann", 3, true, 12.5, false});
    EXPECT_TRUE(handler->deathSkullImage->gameObject().activeSelf());
    EXPECT_FALSE(handler->rankText->gameObject().activeSelf());
    // The same row is filled again, so Init must set both objects each time. If it only switched
    // the skull on, a reused row would keep it.
    handler->Init({"Ann", 3, false, 12.5, false});
    EXPECT_FALSE(handler->deathSkullImage->gameObject().activeSelf());
    EXPECT_TRUE(handler->rankText->gameObject().activeSelf());
}

TEST_F(ResultRowTest, NameRewardAndBackgroundFollowTheRecord) {
    handler->Init({"Ann", 2, false, 12.5, true});
    EXPECT_EQ(handler->nameText->text, "Ann");
    // 12.5 becomes 13 here, whereas the floating percentages turn 12.5 into 12; the two roundings
    // are not interchangeable.
    EXPECT_EQ(handler->rewardText->text, "13") << "no decimals, halves away from zero";
    EXPECT_EQ(handler->background->sprite, "row_player");
    handler->Init({"Cy", 1, false, 1234.4, false});
    EXPECT_EQ(handler->rewardText->text, "1234") << "no grouping";
    EXPECT_EQ(handler->background->sprite, "row_opponent");
}

// A short colour list must not break the row: the rank is still written and a warning is logged.
// The two halves share one handler, and the second depends on the colour left by the first.
TEST_F(ResultRowTest, TooFewRankColoursAreReportedAndTheLastOneStandsForTheRest) {
    engine::LogCapture log;
    handler->rankColors = {Gold, Silver};
    handler->Init({"Bo", 7, false, 0, false});
    EXPECT_EQ(handler->rankText->color, Silver);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "rank colours"));
    // With no colours at all there is nothing to choose from, so the text keeps the silver from
    // the previous Init. The ordinal still changes from 7th to 1st.
    handler->rankColors.clear();
    handler->Init({"Bo", 1, false, 0, false});
    EXPECT_EQ(handler->rankText->color, Silver) << "kept";
    EXPECT_EQ(handler->rankText->text, "1st");
}

} // namespace
