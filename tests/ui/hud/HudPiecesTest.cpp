// The smaller HUD pieces: the pulsing prompt and the template ranking screen.
#include "ui/hud/IOInGameUIHandler.h"
#include "ui/hud/IOIngameRankingBarHandler.h"
#include "ui/hud/PlayText.h"

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::Color;
using engine::GameObject;

// Checks three small HUD parts, each in a runtime of its own: a prompt whose alpha pulses, a
// ranking row that repaints its background only when its owner changes, and a timer text. The
// pulse needs frames to run, while the row and the timer act within the call. The row also
// remembers its last owner, so the order of the calls to it matters.
TEST(PlayText, ThePromptPulsesBetweenFullAndFaintAlpha) {
    engine::RuntimeScope rt;
    GameObject* node = engine::ui::CreateNode("PlayText", nullptr);
    auto* text = node->AddComponent<engine::ui::Text>();
    {
        // Ends with this block, so the component wakes with its text assigned and before the first
        // frame is stepped.
        engine::WakeBatch fieldsFirst;
        node->AddComponent<PlayText>()->playText = text;
    }
    // Thirty frames take the alpha from 1 down to 0.4 and thirty more bring it back; the third
    // stretch shows that the pulse repeats.
    rt->Steps(30);
    EXPECT_NEAR(text->color.a, 0.4f, 1e-3);
    rt->Steps(30);
    EXPECT_NEAR(text->color.a, 1.0f, 1e-3);
    rt->Steps(30);
    EXPECT_NEAR(text->color.a, 0.4f, 1e-3);
    EXPECT_EQ(text->color.r, 1.0f) << "only the alpha pulses";
}

TEST(RankingBar, TheBackgroundChangesOnlyWhenTheRowChangesHands) {
    engine::RuntimeScope rt;
    GameObject* row = engine::ui::CreateNode("Row", nullptr);
    auto* bar = row->AddComponent<VeskGames::IOComponents::IOIngameRankingBarHandler>();
    bar->background = row->AddComponent<engine::ui::Image>();
    bar->descriptionText = engine::ui::CreateNode("Text", row)->AddComponent<engine::ui::Text>();
    bar->playerBackgroundColor = {0, 1, 0, 1};
    bar->opponentBackgroundColor = {0.5f, 0.5f, 0.5f, 1};
    // Matches neither configured background, so it survives only if Set() leaves the background
    // alone.
    const Color marked{1, 0, 1, 1};

    bar->background->color = marked;
    bar->Set("2. Rival", {1, 0, 0, 1}, false);
    EXPECT_EQ(bar->background->color, marked) << "an opponent's row from the start keeps its background";
    EXPECT_EQ(bar->descriptionText->text, "2. Rival");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(bar->descriptionText->color, (Color{1, 0, 0, 1}));
    bar->Set("1. You", {0, 0, 1, 1}, true);
    EXPECT_EQ(bar->background->color, bar->playerBackgroundColor);
    bar->background->color = marked;
    bar->Set("1. You", {0, 0, 1, 1}, true);
    EXPECT_EQ(bar->background->color, marked);
    bar->Set("3. Rival", {1, 0, 0, 1}, false);
    EXPECT_EQ(bar->background->color, bar->opponentBackgroundColor);

    bar->ChangeVisibility(false);
    EXPECT_FALSE(row->activeSelf());
    bar->ChangeVisibility(true);
    EXPECT_TRUE(row->activeSelf());
}

TEST(RankingScreen, TheTimerShowsWholeMinutesAndSeconds) {
    engine::RuntimeScope rt;
    GameObject* screen = engine::ui::CreateNode("IOInGame", nullptr);
    auto* handler = screen->AddComponent<VeskGames::StandardScreens::IOInGameUIHandler>();
    handler->timeRemainingText = engine::ui::CreateNode("Time", screen)->AddComponent<engine::ui::Text>();
    // 125,400 ms are 2 minutes and 5.4 seconds: the fraction is dropped and the seconds get no
    // leading zero. The score and ranking updates below must leave this text as it is.
    handler->UpdateTimer(std::chrono::milliseconds(125'400));
    EXPECT_EQ(handler->timeRemainingText->text, "2:5");
    handler->UpdateScore(10);
    handler->UpdateRankings();
    EXPECT_EQ(handler->timeRemainingText->text, "2:5");
}

} // namespace
