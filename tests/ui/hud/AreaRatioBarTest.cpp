// The share bar: what it shows once the stadium is ready and after each share, where the marker
// and the skulls sit between the edges, and how a new share takes over a running animation.
#include "ui/hud/AreaRatioBarHandler.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Lifecycle.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/SettingsManager.h"
#include "game/stadium/ColorManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;

// Drives the share bar through GameManager's events and reads back where its pieces stand on
// screen. The ready event sets up the bar and animates it to one half; each area change then
// animates fill, percent text and marker to the new share, which takes half a second. The marker
// and the skulls are placed by interpolating between the two edges, here 800 apart, so expected
// positions are an edge plus or minus a fraction of 800.
class AreaRatioBarTest : public ::testing::Test {
protected:
    static constexpr float Left = 140, Right = 940; // the edges' screen x

    engine::RuntimeScope rt;
    SettingsManager* settings = nullptr;
    AreaRatioBarHandler* bar = nullptr;
    engine::ui::Text* text = nullptr;

    void SetUp() override {
        engine::Input::SetScreenSize({1080, 1920});
        settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
        GameObject* canvas = GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
        GameObject* root = Node("AreaBar", canvas, {0, 800});
        // Lasts until SetUp() returns, so the bar wakes with its images, edges, skulls, marker and
        // text in place.
        engine::WakeBatch fieldsFirst;
        bar = root->AddComponent<AreaRatioBarHandler>();
        bar->enemyBar = Node("EnemyBar", root, {})->AddComponent<engine::ui::Image>();
        bar->playerBar = Node("PlayerBar", root, {})->AddComponent<engine::ui::Image>();
        bar->playerBar->type = engine::ui::ImageType::Filled;
        // Node positions count from the middle of the 1080-wide screen, so 540 is taken off:
        // screen x 140 becomes -400, and 940 becomes 400.
        bar->leftEdge = &Node("LeftEdge", root, {Left - 540, 0})->transform();
        bar->rightEdge = &Node("RightEdge", root, {Right - 540, 0})->transform();
        bar->playerSkull = &Node("PlayerSkull", root, {0, 40})->transform();
        bar->enemySkull = &Node("EnemySkull", root, {0, 40})->transform();
        GameObject* marker = Node("Marker", root, {0, -40});
        bar->percentageIndicator = &marker->transform();
        text = Node("AreaPercentText", marker, {})->AddComponent<engine::ui::Text>();
        // A placeholder that the bar replaces with "50%" when it wakes, before any ready event.
        text->text = "--";
        bar->percentageText = text;
    }

    static GameObject* Node(const char* name, GameObject* parent, engine::Vector2 position) {
        GameObject* node = engine::ui::CreateNode(name, parent);
        engine::ui::RectOf(*node).SetAnchoredPosition(position);
        return node;
    }

    float MarkerX() const { return bar->percentageIndicator->position().x; }

    // Runs thirty frames for the half second and one more that finds the time up, so tests go on
    // from a bar at rest on exactly 0.5.
    void Ready() {
        GameManager::OnGameManagerReady().Invoke();
        rt->Steps(31); // the half-second animation to 0.5
    }
};

TEST_F(AreaRatioBarTest, ReadyBarShowsHalfInTheTeamsColoursWithTheSkullsAtTheThresholds) {
    EXPECT_EQ(text->text, "50%") << "before the stadium is ready";
    // The second pass makes the same bar ready again with another threshold. The skulls go from
    // 140 + 120 = 260 and 940 - 120 = 820 to 340 and 740, while the share stays at one half.
    for (float threshold : {0.15f, 0.25f}) {
        SCOPED_TRACE(threshold);
        settings->settings.MinimumAreaThreshold = threshold;
        const float skullY = bar->playerSkull->position().y;
        Ready();
        EXPECT_EQ(bar->LeftX(), Left);
        EXPECT_EQ(bar->RightX(), Right);
        EXPECT_NEAR(bar->playerSkull->position().x, Left + threshold * 800, 1e-3);
        EXPECT_NEAR(bar->enemySkull->position().x, Right - threshold * 800, 1e-3);
        EXPECT_EQ(bar->playerSkull->position().y, skullY) << "only x moves";
        EXPECT_EQ(text->text, "50%");
        EXPECT_NEAR(MarkerX(), (Left + Right) / 2, 1e-3);
        EXPECT_EQ(bar->playerBar->fillAmount, 0.5f);
    }
    EXPECT_EQ(bar->playerBar->color, ColorManager::GetHumanPlayerColor().UIBarColor);
    EXPECT_EQ(bar->enemyBar->color, ColorManager::GetAIPlayerColor().UIBarColor);
}

// The HUD is hidden while the stadium gets ready, so its edges may be laid out only later, and a
// new screen size moves them again: the skulls and the marker follow the edges.
TEST_F(AreaRatioBarTest, TheSkullsAndTheMarkerFollowEdgesThatMoveAfterTheBarIsReady) {
    Ready();
    GameManager::OnAreaChange().Invoke(0.25f);
    rt->Steps(31);
    engine::ui::RectOf(bar->leftEdge->gameObject()).SetAnchoredPosition({-440, 0});
    engine::ui::RectOf(bar->rightEdge->gameObject()).SetAnchoredPosition({360, 0});
    // The animation is over and no new share comes, so this single frame has to place everything
    // again from the moved edges. The marker goes from 140 + 200 = 340 to 100 + 200 = 300.
    rt->Step();
    EXPECT_EQ(bar->LeftX(), 100);
    EXPECT_EQ(bar->RightX(), 900);
    EXPECT_NEAR(bar->playerSkull->position().x, 100 + 0.15f * 800, 1e-3);
    EXPECT_NEAR(bar->enemySkull->position().x, 900 - 0.15f * 800, 1e-3);
    EXPECT_NEAR(MarkerX(), 300, 1e-3) << "a quarter of the way";
    EXPECT_EQ(text->text, "25%");
}

// The text rounds to the nearest percent, so 0.876 shows 88%, while the fill ends on the exact
// share. A share of 1.2 is not clamped in text or fill, but GetPositionOnBar() holds the marker at
// the right edge, 940. Each case animates on from the share before it.
TEST_F(AreaRatioBarTest, EachShareEndsAsAWholePercentWithTheMarkerAtTheEndOfTheFill) {
    Ready();
    struct Case {
        float share;
        const char* shown;
    } cases[] = {{0, "0%"}, {1, "100%"}, {0.333f, "33%"}, {0.5f, "50%"}, {0.876f, "88%"}, {1.2f, "120%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        GameManager::OnAreaChange().Invoke(c.share);
        rt->Steps(31);
        EXPECT_EQ(text->text, c.shown);
        EXPECT_EQ(bar->playerBar->fillAmount, c.share);
        EXPECT_NEAR(MarkerX(), bar->GetPositionOnBar(c.share), 1e-3);
    }
    EXPECT_EQ(bar->GetPositionOnBar(1.2f), Right) << "places past the ends stay on the bar";
    EXPECT_EQ(bar->GetPositionOnBar(-1), Left);
}

TEST_F(AreaRatioBarTest, ASecondShareWithinTheAnimationGoesOnFromWhereTheBarIs) {
    Ready();
    GameManager::OnAreaChange().Invoke(0.9f);
    rt->Steps(15);
    float shown = bar->BarFillPercentage();
    ASSERT_GT(shown, 0.5f);
    ASSERT_LT(shown, 0.9f);
    GameManager::OnAreaChange().Invoke(0.2f);
    // Steps one frame at a time because the end value alone would not show a detour. If the first
    // animation were still running, it would pull the bar up towards 0.9 and some frame would
    // exceed the one before.
    for (int frame = 0; frame < 30; ++frame) {
        rt->Step();
        EXPECT_LE(bar->BarFillPercentage(), shown) << "never back towards the first share, frame " << frame;
        shown = bar->BarFillPercentage();
    }
    EXPECT_EQ(shown, 0.2f);
    EXPECT_EQ(text->text, "20%");
}

} // namespace
