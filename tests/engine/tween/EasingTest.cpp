/*
 * Checks the easing curves, which map progress t in [0, 1] to an eased fraction, as pure functions
 * with no runtime behind them. One test covers the ends and out-of-range input for the whole enum,
 * one compares two points of each listed curve with reference values, and one checks the symmetry
 * of the in-out family.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Ease;
using engine::Easing::Evaluate;

namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    // Relies on the enum running from 0 without gaps and on Punch being its last value. An ease
    // added after Punch would be left out of the tests that use this list.
    for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i)
        all.push_back(static_cast<Ease>(i));
    return all;
}

} // namespace

TEST(Easing, EndsAreExactAndProgressIsClamped) {
    for (Ease e : AllEases()) {
        // Punch swings out and returns, so it ends at 0 where the others end at 1.
        float end = e == Ease::Punch ? 0.0f : 1.0f;
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1.0f), end) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1.5f), end) << static_cast<int>(e);
    }
}

// Reference values from the textbook forms of the equations, at t = 0.2 and t = 0.7.
TEST(Easing, MatchesTheStandardEquations) {
    // The two points lie on either side of 0.5, so both halves of an in-out curve are covered.
    // InOutQuad gives 2 * 0.2^2 = 0.08 in the first half and 1 - 2 * 0.3^2 = 0.82 in the second.
    struct Case {
        Ease ease;
        float at02, at07;
    } cases[] = {
        {Ease::Linear, 0.2f, 0.7f},
        {Ease::Slerp, 0.2f, 0.7f},
        {Ease::InSine, 0.048943f, 0.546010f},
        {Ease::OutSine, 0.309017f, 0.891007f},
        {Ease::InOutSine, 0.095492f, 0.793893f},
        {Ease::InQuad, 0.04f, 0.49f},
        {Ease::OutQuad, 0.36f, 0.91f},
        {Ease::InOutQuad, 0.08f, 0.82f},
        {Ease::InCubic, 0.008f, 0.343f},
        {Ease::OutCubic, 0.488f, 0.973f},
        {Ease::InOutCubic, 0.032f, 0.892f},
        {Ease::InQuart, 0.0016f, 0.2401f},
        {Ease::OutQuart, 0.5904f, 0.9919f},
        {Ease::InOutQuart, 0.0128f, 0.9352f},
        {Ease::InQuint, 0.00032f, 0.16807f},
        {Ease::OutQuint, 0.67232f, 0.99757f},
        {Ease::InOutQuint, 0.00512f, 0.96112f},
        {Ease::InExpo, 0.003906f, 0.125f},
        {Ease::OutExpo, 0.75f, 0.992188f},
        {Ease::InOutExpo, 0.007812f, 0.96875f},
        {Ease::InCirc, 0.020204f, 0.285857f},
        {Ease::OutCirc, 0.6f, 0.953939f},
        {Ease::InOutCirc, 0.041742f, 0.9f},
        {Ease::InBack, -0.046451f, 0.092868f},
        {Ease::OutBack, 0.705802f, 1.0802f},
        {Ease::InOutBack, -0.092556f, 1.078833f},
        {Ease::InElastic, -0.001953f, 0.125f},
        {Ease::OutElastic, 1.125f, 1.003906f},
        {Ease::InOutElastic, -0.003906f, 0.976061f},
        {Ease::InBounce, 0.06f, 0.319375f},
        {Ease::OutBounce, 0.3025f, 0.930625f},
        {Ease::InOutBounce, 0.11375f, 0.955f},
        {Ease::Spring, 0.5573f, 1.02208f},
        {Ease::Punch, -0.216506f, 0.006766f},
    };
    for (const Case& c : cases) {
        // The references are rounded to about six decimals, so the tolerance leaves room for that
        // and for float arithmetic.
        EXPECT_NEAR(Evaluate(c.ease, 0.2f), c.at02, 2e-5f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0.7f), c.at07, 2e-5f) << static_cast<int>(c.ease);
    }
}

TEST(Easing, InOutCurvesAreSymmetricAboutTheMiddle) {
    const Ease inOut[] = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                          Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
        // Symmetry means f(t) + f(1 - t) = 1. For InOutQuad at 0.2 that is 0.08 + 0.92. Stopping
        // at the middle is enough, as 1 - t covers the other half.
        for (float t = 0.05f; t < 0.5f; t += 0.05f)
            EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f)
                << static_cast<int>(e) << " " << t;
    }
}
