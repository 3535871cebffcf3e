/*
 * Scripted fingers are queued in the input feed, one runtime step lets the manager component
 * sample them, and its static readings are then compared with what that frame should show. Events
 * queued between two steps arrive in the same frame, so an expectation has to follow the step it
 * speaks of. The shared fixture supplies a new runtime and a manager already past its first frame,
 * while the tests about start-up and a missing manager build their own runtime. The flick cases
 * add up the flags over a whole gesture, so a flag that stayed up for a second frame would be
 * counted twice.
 */
#include "game/characters/InputManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using engine::Vector2;
using VeskGames::InputManager;

namespace {

// The side checks need x = 200 in the left half and x = 900 in the right half, which holds for
// screens from 400 up to just under 1800 wide.
constexpr Vector2 LeftPoint{200, 900};
constexpr Vector2 RightPoint{900, 900};
constexpr Vector2 ButtonPoint{100, 100};

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Matches one exact point, so a finger one unit away from it already counts as off the UI.
        engine::Input::Feed().overUiTest = [](Vector2 p) { return p == ButtonPoint; };
        engine::GameObject::Create("Input")->AddComponent<InputManager>();
        // Touches that begin on the manager's first frame are dropped, so without this step a
        // finger put down at the start of a test would not read as a touch down.
        rt->Step(); // past the start-up frame
    }
    engine::InputFeed& feed() { return engine::Input::Feed(); }

    engine::RuntimeScope rt;
};

TEST_F(InputManagerTest, TouchOverUiCountsOnlyInTheRegardlessReadings) {
    feed().FingerDown(0, ButtonPoint);
    rt->Step();
    EXPECT_TRUE(InputManager::ScreenTouchDownRegardless());
    EXPECT_TRUE(InputManager::ScreenTouchingRegardless());
    EXPECT_FALSE(InputManager::ScreenTouchDown());
    EXPECT_FALSE(InputManager::ScreenTouching());
    feed().FingerUp(0, ButtonPoint);
    rt->Step();
    EXPECT_TRUE(InputManager::ScreenTouchUpRegardless());
    EXPECT_FALSE(InputManager::ScreenTouchUp());
    EXPECT_FALSE(InputManager::ScreenTouchingRegardless());
}

TEST_F(InputManagerTest, PhasesOfOneTouchOverItsLife) {
    struct Expected {
        bool down, touching, up;
    };
    // The rows build on one another and must keep their order. The frame a finger lands reads both
    // down and touching, the frame it lifts reads up and no longer touching, and a cancelled
    // finger ends just like a lifted one.
    const std::vector<std::pair<std::function<void()>, Expected>> frames = {
        {[&] { feed().FingerDown(0, LeftPoint); }, {true, true, false}},
        {[] {}, {false, true, false}},
        {[&] {
             feed().FingerMove(0, LeftPoint + Vector2{5, 0});
         },
         {false, true, false}},
        {[&] { feed().FingerUp(0, LeftPoint); }, {false, false, true}},
        {[] {}, {false, false, false}},
        {[&] { feed().FingerDown(1, LeftPoint); }, {true, true, false}},
        {[&] { feed().FingerCancel(1); }, {false, false, true}},
    };
    int frame = 0;
    for (const auto& [act, expected] : frames) {
        SCOPED_TRACE(frame++);
        act();
        rt->Step();
        EXPECT_EQ(InputManager::LeftSideTouchDown(), expected.down);
        EXPECT_EQ(InputManager::LeftSideTouching(), expected.touching);
        EXPECT_EQ(InputManager::LeftSideTouchUp(), expected.up);
        // LeftPoint is off the UI, so the reading that ignores the UI has to agree with the
        // filtered one.
        EXPECT_EQ(InputManager::LeftSideTouchingRegardless(), expected.touching);
        EXPECT_FALSE(InputManager::RightSideTouching() || InputManager::RightSideTouchDown() ||
                     InputManager::RightSideTouchUp());
    }
}

TEST_F(InputManagerTest, ExactlyHalfTheScreenWidthCountsAsLeft) {
    struct Case {
        float x;
        bool right;
    };
    // Taken from the screen so that the edge is exact at any size: at a width of 1000, x = 500 is
    // left and 501 is right.
    float half = engine::Input::screenSize().x / 2;
    for (Case c : {Case{half, false}, Case{half + 1, true}, Case{0, false}, Case{half * 2, true}}) {
        SCOPED_TRACE(c.x);
        feed().FingerDown(0, {c.x, 500});
        rt->Step();
        EXPECT_EQ(InputManager::RightSideTouchDown(), c.right);
        EXPECT_EQ(InputManager::LeftSideTouchDown(), !c.right);
        feed().FingerUp(0, {c.x, 500});
        // The first step samples the lift and the second is a frame without touches, so the next
        // case can use finger 0 as a new touch.
        rt->Steps(2);
    }
}

TEST_F(InputManagerTest, DragAndPositionFollowTheFirstTouchOnly) {
    // At 200 dots per inch the drag of (40, -20) below becomes (40 / 200, -20 / 200) = (0.2, -0.1)
    // inches.
    engine::Input::SetDpi(200);
    feed().FingerDown(0, LeftPoint);
    rt->Step();
    EXPECT_EQ(InputManager::DragDelta(), Vector2{}) << "zero on the frame the touch begins";
    EXPECT_EQ(InputManager::TouchPos(), LeftPoint);

    feed().FingerDown(1, RightPoint);
    rt->Step();
    EXPECT_TRUE(InputManager::RightSideTouchDown());
    EXPECT_EQ(InputManager::DragDelta(), Vector2{}) << "zero while stationary";
    EXPECT_EQ(InputManager::TouchPos(), LeftPoint);

    feed().FingerMove(0, LeftPoint + Vector2{40, -20});
    // The second finger moves much further than the first, so mixing it into the drag or the
    // position would show at once.
    feed().FingerMove(1, RightPoint + Vector2{300, 300});
    rt->Step();
    EXPECT_EQ(InputManager::DragDelta(), (Vector2{40, -20}));
    EXPECT_EQ(InputManager::DragDeltaInch(), (Vector2{0.2f, -0.1f}));
    EXPECT_EQ(InputManager::TouchPos(), (LeftPoint + Vector2{40, -20}));
    Vector2 size = engine::Input::screenSize();
    EXPECT_FLOAT_EQ(InputManager::TouchPosRate().x, (LeftPoint.x + 40) / size.x);
    EXPECT_FLOAT_EQ(InputManager::TouchPosRate().y, (LeftPoint.y - 20) / size.y);

    // Finger 0 was last at (240, 880) and lifts at (250, 880), which leaves a delta of (10, 0) for
    // this frame.
    feed().FingerUp(0, LeftPoint + Vector2{50, -20});
    rt->Step();
    EXPECT_EQ(InputManager::DragDelta(), (Vector2{10, 0})) << "the lift's own movement counts";
    feed().FingerUp(1, RightPoint);
    rt->Steps(2);
    EXPECT_EQ(InputManager::DragDelta(), Vector2{});
    EXPECT_EQ(InputManager::TouchPos(), Vector2{});
}

TEST_F(InputManagerTest, ALaterTouchOnTheSameSideOverwritesAnEarlierOne) {
    feed().FingerDown(0, LeftPoint);
    rt->Step();
    feed().FingerDown(1, LeftPoint + Vector2{50, 0});
    rt->Step();
    EXPECT_TRUE(InputManager::LeftSideTouchDown()) << "the second finger began";
    // Both fingers are on the left. Finger 1 is still held and comes after finger 0, so its phase
    // replaces the ended one and the lift is not reported.
    feed().FingerUp(0, LeftPoint);
    rt->Step();
    EXPECT_FALSE(InputManager::ScreenTouchUpRegardless()) << "the held finger after it hides the lift";
    EXPECT_TRUE(InputManager::LeftSideTouching());
    // The lift on the left and the landing on the right share a frame; the sides are read
    // separately, so neither hides the other.
    feed().FingerUp(1, LeftPoint);
    feed().FingerDown(2, RightPoint);
    rt->Step();
    EXPECT_TRUE(InputManager::LeftSideTouchUp()) << "a touch on the other side does not";
    EXPECT_TRUE(InputManager::RightSideTouchDown());
    EXPECT_TRUE(InputManager::ScreenTouching());
}

TEST_F(InputManagerTest, DragInInchesIsZeroWithoutAScreenDensity) {
    // A density of zero must not reach the division, or the 30 pixel drag would turn into infinity
    // instead of zero.
    engine::Input::SetDpi(0);
    feed().FingerDown(0, LeftPoint);
    rt->Step();
    feed().FingerMove(0, LeftPoint + Vector2{30, 0});
    rt->Step();
    EXPECT_EQ(InputManager::DragDelta(), (Vector2{30, 0}));
    EXPECT_EQ(InputManager::DragDeltaInch(), Vector2{});
}

TEST(InputManagerStartUp, TouchDownsOfTheStartUpFrameAreDropped) {
    // The fixture cannot serve here because its set-up already uses up the start-up frame.
    engine::RuntimeScope fresh;
    engine::GameObject::Create("Input")->AddComponent<InputManager>();
    engine::Input::Feed().FingerDown(0, LeftPoint);
    fresh->Step();
    EXPECT_FALSE(InputManager::ScreenTouchDownRegardless());
    EXPECT_TRUE(InputManager::ScreenTouchingRegardless());
}

// No manager is ever added, so the static readings have to cope without an instance even though a
// finger is down.
TEST(InputManagerWithoutInstance, EveryReadingIsFalseOrZero) {
    engine::RuntimeScope rt;
    engine::Input::Feed().FingerDown(0, LeftPoint);
    rt->Step();
    EXPECT_FALSE(InputManager::ScreenTouchingRegardless());
    EXPECT_FALSE(InputManager::ScreenTouchDown());
    EXPECT_EQ(InputManager::TouchPos(), Vector2{});
    EXPECT_EQ(InputManager::DragDeltaInch(), Vector2{});
}

// --- Flicks ---

struct FlickCase {
    const char* name;
    // Each entry is relative to the position before it, so {0, 60} and {0, 41} add up to 101
    // upwards.
    std::vector<Vector2> moves; // drag of each frame after the finger goes down
    bool liftEarly;             // lift before the last move is sampled
    int up, down, left, right;  // flags raised over the whole gesture
};

class FlickTest : public InputManagerTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(FlickTest, FlickFlags) {
    const FlickCase& c = GetParam();
    Vector2 pos = LeftPoint;
    int up = 0, down = 0, left = 0, right = 0;
    // Adds the flags as 0 or 1 after each step, the landing and lifting frames included.
    auto count = [&] {
        up += InputManager::UpFlick();
        down += InputManager::DownFlick();
        left += InputManager::LeftFlick();
        right += InputManager::RightFlick();
    };
    feed().FingerDown(0, pos);
    rt->Step();
    count();
    for (Vector2 move : c.moves) {
        pos += move;
        feed().FingerMove(0, pos);
        rt->Step();
        count();
    }
    feed().FingerUp(0, pos);
    rt->Step();
    count();
    EXPECT_EQ(up, c.up);
    EXPECT_EQ(down, c.down);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
}

// The sums place the threshold at 100, exclusive: 60 + 41 = 101 is a flick and 60 + 40 = 100 is
// not. With 150 on both axes the vertical one wins, and after a first flick even a move of -400
// raises nothing more.
INSTANTIATE_TEST_SUITE_P(
    Input, FlickTest,
    ::testing::Values(FlickCase{"summedDeltasPassTheThreshold", {{0, 60}, {0, 41}}, false, 1, 0, 0, 0},
                      FlickCase{"exactlyTheThresholdIsNoFlick", {{0, -60}, {0, -40}}, false, 0, 0, 0, 0},
                      FlickCase{"down", {{0, -101}}, false, 0, 1, 0, 0},
                      FlickCase{"left", {{-120, 30}}, false, 0, 0, 1, 0},
                      FlickCase{"right", {{70, 0}, {70, 0}}, false, 0, 0, 0, 1},
                      FlickCase{"verticalWinsOverHorizontal", {{150, 150}}, false, 1, 0, 0, 0},
                      FlickCase{"oneFlickPerGesture", {{0, 150}, {0, 150}, {0, -400}}, false, 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, NoNewFlickUntilEveryFingerHasLifted) {
    feed().FingerDown(0, LeftPoint);
    rt->Step();
    feed().FingerMove(0, LeftPoint + Vector2{0, 150});
    rt->Step();
    EXPECT_TRUE(InputManager::UpFlick());
    feed().FingerDown(1, RightPoint);
    rt->Step();
    // Finger 0 drops from y = 1050 to 750, three times the threshold, so only the flick already
    // spent on this gesture can hold the flag back.
    feed().FingerMove(0, LeftPoint + Vector2{0, -150});
    rt->Step();
    EXPECT_FALSE(InputManager::DownFlick()) << "finger 0 is still down after the last flick";
    feed().FingerUp(0, LeftPoint);
    feed().FingerUp(1, RightPoint);
    rt->Steps(2);
    feed().FingerDown(0, LeftPoint);
    rt->Step();
    feed().FingerMove(0, LeftPoint + Vector2{0, -150});
    rt->Step();
    EXPECT_TRUE(InputManager::DownFlick());
}

TEST_F(InputManagerTest, AJoystickReplacesTheAxesWhileHeldOrEasingBack) {
    auto* joystick = engine::GameObject::Create("Stick")->AddComponent<VeskGames::OnScreenJoystick>();
    InputManager::Instance()->SetOnScreenJoystick(joystick);
    joystick->Horizontal = 0.5f;
    joystick->VerticalRaw = -1.0f;
    rt->Step();
    EXPECT_EQ(InputManager::Direction(), Vector2{}) << "an idle stick is ignored";
    // The first pass has the stick held and not smoothing, the second the reverse, so either flag
    // alone must be enough.
    for (bool smoothing : {false, true}) {
        joystick->IsJoystickActive = !smoothing;
        joystick->IsSmoothing = smoothing;
        rt->Step();
        EXPECT_EQ(InputManager::Horizontal(), 0.5f);
        EXPECT_EQ(InputManager::VerticalRaw(), -1.0f);
    }
    // The stick is still smoothing after the loop, so 0.9 would come through if the axis were not
    // switched off.
    InputManager::Instance()->IsHorizontalActive = false;
    joystick->Horizontal = 0.9f;
    rt->Step();
    EXPECT_EQ(InputManager::Horizontal(), 0.5f) << "an axis switched off keeps its last reading";
    EXPECT_TRUE(InputManager::OnScreenJoystickEnabled());
    InputManager::SetOnScreenJoystickEnabled(false);
    EXPECT_FALSE(joystick->enabled());
    EXPECT_FALSE(InputManager::OnScreenJoystickEnabled());
}

} // namespace
