/*
 * Feeds frames of chosen length into a runtime and checks the clock values and hook counts that
 * come out. The frame length is multiplied by the time scale, and the scaled time pays for fixed
 * steps of a sixtieth of a second, so one frame may run none, one or several. Step and Steps run
 * frames of a sixtieth each. Every test opens its own RuntimeScope, because the expected values
 * count from a clock at zero.
 */
#include "Probe.h"

#include "engine/Runtime.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// The length of stepsPerFrame also sets how many frames are run, and dt is the frame length before
// scaling. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct FixedCase {
    const char* name;
    float dt, timeScale;
    std::vector<int> stepsPerFrame;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, FramesRunTheFixedStepsTheyOwe) {
    const FixedCase& c = GetParam();
    Journal j;
    RuntimeScope rt;
    Probe* p = MakeProbe("P", j);
    std::vector<float> seen; // Time inside each fixed step
    p->On(Hook::FixedUpdate, [&](Probe&) {
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
        seen.push_back(Time::time());
    });
    Time::SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
        // Calls counts from the start, so the difference gives the steps of this frame alone.
        int before = p->Calls(Hook::FixedUpdate);
        rt->Frame(c.dt);
        steps.push_back(p->Calls(Hook::FixedUpdate) - before);
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
    // The times run on across frames: at a thirtieth per frame the first frame's steps see 1/60
    // and 2/60, and the second frame's see 3/60 and 4/60.
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], static_cast<float>(i + 1) / 60.0f, 1e-5f)
            << "fixed time advances a step at a time";
    EXPECT_FALSE(Time::inFixedTimeStep());
}

// Unpaid time is carried over: 0.025 s is one and a half steps, so the first frame runs 1 and
// keeps a half, and the second then owes 2. A frame of one second would owe 60 steps but is held
// to 20.
INSTANTIATE_TEST_SUITE_P(Time, FixedStepTest,
                         ::testing::Values(FixedCase{"sixtieth", 1.0f / 60, 1, {1, 1, 1, 1}},
                                           FixedCase{"thirtieth", 1.0f / 30, 1, {2, 2, 2}},
                                           FixedCase{"hundredTwentieth", 1.0f / 120, 1, {0, 1, 0, 1}},
                                           FixedCase{"stepAndAHalf", 0.025f, 1, {1, 2, 1, 2}},
                                           FixedCase{"threeSteps", 0.05f, 1, {3, 3}},
                                           FixedCase{"longFrameIsCapped", 1.0f, 1, {20, 20}},
                                           FixedCase{"doubleSpeed", 1.0f / 60, 2, {2, 2}},
                                           FixedCase{"halfSpeed", 1.0f / 60, 0.5f, {0, 1, 0, 1}},
                                           FixedCase{"stopped", 1.0f / 60, 0, {0, 0}},
                                           FixedCase{"negativeFrame", -1.0f, 1, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Time, ClockValuesOfAFrame) {
    RuntimeScope rt;
    Time::SetTimeScale(0.5f);
    rt->Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale is taken as zero";
}

TEST(Time, PausedFramesPassNoGameTime) {
    Journal j;
    RuntimeScope rt;
    Probe* p = MakeProbe("P", j);
    // One normal frame first, so that the frozen clocks hold a value other than zero. It accounts
    // for the single fixed step and for 11 updates in place of 10.
    rt->Step();
    Time::State().paused = true;
    float time = Time::time(), fixed = Time::fixedTime();
    rt->Steps(10);
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::fixedTime(), fixed);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(p->Calls(Hook::FixedUpdate), 1);
    EXPECT_EQ(p->Calls(Hook::Update), 11) << "updates still run";
    EXPECT_NEAR(Time::unscaledTime(), 11.0f / 60, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 11);
}

TEST(Time, LongRunsKeepTheClockExact) {
    // Floats near 600 lie about 0.00006 apart, so a clock that simply added up 36000 float frames
    // could drift past the tolerance of 0.001.
    Journal j;
    RuntimeScope rt;
    Probe* p = MakeProbe("P", j);
    const int frames = 60 * 60 * 10; // ten minutes
    rt->Steps(frames);
    EXPECT_EQ(p->Calls(Hook::FixedUpdate), frames) << "one fixed step per frame, never a skipped one";
    EXPECT_NEAR(Time::time(), 600.0f, 1e-3f);
    EXPECT_NEAR(Time::unscaledTime(), 600.0f, 1e-3f);
    EXPECT_EQ(Time::fixedTime(), Time::time());
}

} // namespace
