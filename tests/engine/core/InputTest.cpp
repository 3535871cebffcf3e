/*
 * Checks how raw platform reports become the input that a frame sees. Reports go into
 * Input::Feed() between frames, and Step samples them; touches and keys show a report only after
 * that. All reports for a finger within one frame fold into a single phase, position and delta.
 * The touch cases are scripts of frames run by one parameterized test, and the remaining tests
 * cover the UI flag, key presses and screen settings.
 */
#include "engine/Input.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One frame of a script: what the platform reports, then the touches the frame must show.
struct Expect {
    int fingerId;
    TouchPhase phase;
    // The delta is measured from the finger's position in the previous frame, not from the last
    // report.
    Vector2 position, delta;
};
struct Frame {
    // Called just before the Step whose result the touches describe.
    std::function<void(InputFeed&)> feed;
    std::vector<Expect> touches;
};
struct InputCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* name;
    std::vector<Frame> frames;
};

constexpr auto Began = TouchPhase::Began, Moved = TouchPhase::Moved, Stationary = TouchPhase::Stationary,
               Ended = TouchPhase::Ended, Canceled = TouchPhase::Canceled;
// For frames in which the platform reports nothing: a finger that is down must then show as
// Stationary, and one that has ended must be gone.
void Nothing(InputFeed&) {}

class TouchPhaseTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(TouchPhaseTest, PhasesFollowFromWhatWasSampled) {
    RuntimeScope rt;
    int frame = 0;
    for (const Frame& f : GetParam().frames) {
        SCOPED_TRACE(testing::Message() << "frame " << frame++);
        f.feed(Input::Feed());
        rt->Step();
        // An ASSERT, because the loop below indexes the touches by the expected count. The
        // comparison goes by index, so the order of the touches is checked too.
        ASSERT_EQ(Input::touchCount(), static_cast<int>(f.touches.size()));
        for (std::size_t i = 0; i < f.touches.size(); ++i) {
            Touch t = Input::GetTouch(static_cast<int>(i));
            const Expect& e = f.touches[i];
            EXPECT_EQ(t.fingerId, e.fingerId);
            EXPECT_EQ(t.phase, e.phase);
            EXPECT_EQ(t.position, e.position);
            EXPECT_EQ(t.deltaPosition, e.delta);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Input, TouchPhaseTest,
    ::testing::Values(InputCase{"pressHoldDragLift",
                                {{[](InputFeed& in) {
                                      in.FingerDown(0, {10, 20});
                                  },
                                  {{0, Began, {10, 20}, {}}}},
                                 {Nothing, {{0, Stationary, {10, 20}, {}}}},
                                 {[](InputFeed& in) {
                                      // From {10, 20} to {15, 20}, which gives the delta {5, 0}.
                                      in.FingerMove(0, {15, 20});
                                  },
                                  {{0, Moved, {15, 20}, {5, 0}}}},
                                 {[](InputFeed& in) {
                                      // A move report to the place where the finger already is
                                      // does not count as a move.
                                      in.FingerMove(0, {15, 20});
                                  },
                                  {{0, Stationary, {15, 20}, {}}}},
                                 {[](InputFeed& in) {
                                      // Lifting carries a position of its own: 30 - 20 gives the
                                      // delta {0, 10}, yet the phase is Ended, not Moved.
                                      in.FingerUp(0, {15, 30});
                                  },
                                  {{0, Ended, {15, 30}, {0, 10}}}},
                                 {Nothing, {}}}},
                      InputCase{"movesWithinAFrameAddUp",
                                {{[](InputFeed& in) {
                                      in.FingerDown(0, {0, 0});
                                  },
                                  {{0, Began, {0, 0}, {}}}},
                                 {[](InputFeed& in) {
                                      in.FingerMove(0, {5, 0});
                                      // The delta covers both moves, {0, 0} to {5, 7}, not just
                                      // the last one's {0, 7}.
                                      in.FingerMove(0, {5, 7});
                                  },
                                  {{0, Moved, {5, 7}, {5, 7}}}},
                                 {[](InputFeed& in) {
                                      in.FingerMove(0, {9, 9});
                                      // The finger goes to {9, 9} and comes back to where the
                                      // previous frame left it. The net change is zero, so the
                                      // frame shows Stationary.
                                      in.FingerMove(0, {5, 7});
                                  },
                                  {{0, Stationary, {5, 7}, {}}}}}},
                      InputCase{"tapWithinOneFrameStillBegins",
                                {{[](InputFeed& in) {
                                      in.FingerDown(0, {3, 4});
                                      // Down and up arrive together, but a frame shows one phase
                                      // per finger. Began comes first and Ended is held back for
                                      // the next frame, so code that waits for Began does not miss
                                      // a quick tap.
                                      in.FingerUp(0, {3, 4});
                                  },
                                  {{0, Began, {3, 4}, {}}}},
                                 {Nothing, {{0, Ended, {3, 4}, {}}}},
                                 {Nothing, {}}}},
                      InputCase{"canceledFinger",
                                {{[](InputFeed& in) {
                                      // Finger 1 is alone on the screen and sits at index 0, so
                                      // the id is not the index. Its cancel report carries no
                                      // position, and the last known one is kept.
                                      in.FingerDown(1, {1, 1});
                                  },
                                  {{1, Began, {1, 1}, {}}}},
                                 {[](InputFeed& in) { in.FingerCancel(1); }, {{1, Canceled, {1, 1}, {}}}},
                                 {Nothing, {}}}},
                      InputCase{"twoFingers",
                                {{[](InputFeed& in) {
                                      in.FingerDown(0, {0, 0});
                                  },
                                  {{0, Began, {0, 0}, {}}}},
                                 {[](InputFeed& in) {
                                      // The new finger is reported first, yet finger 0 keeps its
                                      // place at the front of the list.
                                      in.FingerDown(1, {50, 50});
                                      in.FingerMove(0, {1, 0});
                                  },
                                  {{0, Moved, {1, 0}, {1, 0}}, {1, Began, {50, 50}, {}}}},
                                 {[](InputFeed& in) {
                                      // A lifted finger still counts in the frame that shows it as
                                      // Ended. In the next frame it is gone and finger 1 moves
                                      // down to index 0.
                                      in.FingerUp(0, {1, 0});
                                  },
                                  {{0, Ended, {1, 0}, {}}, {1, Stationary, {50, 50}, {}}}},
                                 {Nothing, {{1, Stationary, {50, 50}, {}}}}}},
                      InputCase{"reportsForUnknownFingersAreIgnored",
                                {{[](InputFeed& in) {
                                      // None of these fingers has gone down, so the reports must
                                      // not create a touch.
                                      in.FingerMove(4, {1, 1});
                                      in.FingerUp(5, {1, 1});
                                      in.FingerCancel(6);
                                  },
                                  {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, OverUiIsAskedOnceWhenTheFingerGoesDown) {
    RuntimeScope rt;
    int asked = 0;
    // Set before the first FingerDown, since that is when the question is asked. With the limit at
    // 100, y = 150 is over the UI and y = 50 is not.
    Input::Feed().overUiTest = [&](Vector2 p) {
        ++asked;
        return p.y > 100;
    };
    Input::Feed().FingerDown(0, {0, 150});
    Input::Feed().FingerDown(1, {0, 50});
    for (int i = 0; i < 3; ++i) {
        rt->Step();
        // Fed after the step, so it is the next step that samples it. The y values 0, 10 and 20
        // all lie outside the UI.
        Input::Feed().FingerMove(0, {0, 10.0f * i}); // leaving the UI does not change the flag
        ASSERT_EQ(Input::touchCount(), 2);
        EXPECT_TRUE(Input::GetTouch(0).overUI);
        EXPECT_FALSE(Input::GetTouch(1).overUI);
    }
    // One question for each finger that went down, in spite of three frames and the moves.
    EXPECT_EQ(asked, 2);
}

TEST(Input, KeysAreDownForOneFrame) {
    RuntimeScope rt;
    Input::Feed().KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "seen only once sampled";
    rt->Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    // No release was reported: the flag falls by itself with the next sample.
    rt->Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(Input, ScreenDefaultsAndOverrides) {
    RuntimeScope rt;
    EXPECT_EQ(Input::screenSize(), (Vector2{1080, 1920}));
    // Screen settings take effect at once, without the Step that touches and keys need.
    Input::SetScreenSize({720, 1280});
    Input::SetDpi(160);
    EXPECT_EQ(Input::screenSize(), (Vector2{720, 1280}));
    EXPECT_EQ(Input::dpi(), 160.0f);
}

} // namespace
