// The animated on/off switch: its knob slides between two marks, its background changes colour
// and its labels cross-fade; every change of the control passes through its change handler.
#include "ui/components/CustomToggle.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VeskGames::StandardUiComponents::CustomToggle;

// Local x of the two rest marks under the toggle's root; the knob starts on the off mark.
constexpr float OffX = 100, OnX = 300;

engine::GameObject* ChildOf(engine::GameObject& parent, const char* name, engine::Vector3 position = {}) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(position);
    return child;
}

class CustomToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("HapticToggle");
        // The root sits away from the origin so that local and world positions differ: a slide
        // that mixed them up would take the knob to 800 instead of 300.
        root->transform().SetLocalPosition({500, 800, 0});
        control = root->AddComponent<engine::ui::Toggle>();
        toggle = root->AddComponent<CustomToggle>();
        toggle->background = ChildOf(*root, "Background")->AddComponent<engine::ui::Image>();
        toggle->ball = &ChildOf(*root, "Ball", {OffX, 0, 0})->transform();
        toggle->ballOffPosition = &ChildOf(*root, "OffPosition", {OffX, 0, 0})->transform();
        toggle->ballOnPosition = &ChildOf(*root, "OnPosition", {OnX, 0, 0})->transform();
        toggle->offText = ChildOf(*root, "OffText")->AddComponent<engine::ui::Text>();
        toggle->onText = ChildOf(*root, "OnText")->AddComponent<engine::ui::Text>();
        // Keeps every report in order, so the tests can check how many came as well as their
        // values.
        toggle->OnValueChanged = [this](bool isOn) { changes.push_back(isOn); };
    }
    float BallX() const { return toggle->ball->localPosition().x; }
    // Describes the control at rest only. The label alphas are compared exactly, so a cross-fade
    // still under way fails here; only the knob position has a tolerance.
    void ExpectShowsOn(bool on) {
        EXPECT_NEAR(BallX(), on ? OnX : OffX, 1e-3f);
        EXPECT_EQ(toggle->background->color, on ? toggle->onBG : toggle->offBG);
        EXPECT_EQ(toggle->onText->color.a, on ? 1.0f : 0.0f);
        EXPECT_EQ(toggle->offText->color.a, on ? 0.0f : 1.0f);
    }

    engine::RuntimeScope rt;
    engine::ui::Toggle* control = nullptr;
    CustomToggle* toggle = nullptr;
    std::vector<bool> changes;
};

TEST_F(CustomToggleTest, TheDefaultColoursAreAPaleGreenAndALightGrey) {
    const engine::Color on = CustomToggle::DefaultOnBG(), off = CustomToggle::DefaultOffBG();
    EXPECT_FLOAT_EQ(on.r, 234 / 255.0f);
    EXPECT_FLOAT_EQ(on.g, 250 / 255.0f);
    EXPECT_FLOAT_EQ(on.b, 231 / 255.0f);
    EXPECT_FLOAT_EQ(on.a, 1.0f);
    EXPECT_FLOAT_EQ(off.r, 243 / 255.0f);
    EXPECT_FLOAT_EQ(off.b, 243 / 255.0f);
    EXPECT_EQ(toggle->onBG, on);
}

TEST_F(CustomToggleTest, InitializeShowsTheStateAtOnceAndStillPassesThroughTheChangeHandler) {
    toggle->Initialize(true);
    EXPECT_TRUE(control->isOn());
    ExpectShowsOn(true);
    // One entry although nobody tapped: setting the state goes through the handler too. The check
    // repeated after 20 frames shows that settling adds no second report.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    rt->Steps(20);
    ExpectShowsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(CustomToggleTest, ATapSlidesTheKnobAfterAShortWaitAndReportsTheNewState) {
    toggle->Initialize(true);
    rt->Steps(20);
    // Drops the report made by Initialize, so the list holds only what the taps cause.
    changes.clear();

    control->Click();
    // The report arrives inside the click, before any frame has run and while the knob is still at
    // the on mark.
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    rt->Step();
    EXPECT_NEAR(BallX(), OnX, 1e-3f) << "waits before sliding";
    // Nine frames after the tap the knob must be strictly between 100 and 300, and after nineteen
    // it must rest at 100.
    rt->Steps(8);
    EXPECT_GT(BallX(), OffX);
    EXPECT_LT(BallX(), OnX) << "halfway";
    rt->Steps(10);
    ExpectShowsOn(false);

    control->Click();
    rt->Steps(20);
    ExpectShowsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(CustomToggleTest, ANewSlideReplacesTheOneRunning) {
    toggle->Initialize(false);
    control->Click();
    rt->Steps(8);
    // The second tap comes while the slide towards the on mark has begun. If that slide kept
    // running beside the new one, both would write the knob, colour and alphas, and the toggle
    // could end up showing on.
    control->Click();
    rt->Steps(20);
    ExpectShowsOn(false);
}

} // namespace
