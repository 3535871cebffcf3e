/*
 * Tests the easing curves as tables of function pointers, so one loop can put the same property to
 * many curves. The curves come in two forms: one takes a start, an end and a progress value, the
 * other only the progress and runs from 0 to 1. The tests cover end points, symmetry, a few
 * explicit formulas, overshoot and angle wrapping. The last test compares the helper with the
 * tween library's evaluator for exact equality, so a change on either side alone shows up there.
 */
#include "framework/utils/EaseFunctionHelper.h"

#include "engine/tween/Easing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using VeskGames::EaseFunctionHelper;

namespace {

using Curve = float (*)(float, float, float);
using UnitCurve = float (*)(float);

// Keeps both overloads of one curve beside its name, which serves in failure messages and also
// selects the tolerance through IsExpo.
struct Named {
    const char* name;
    Curve curve;
    UnitCurve unit;
};

// The same expression appears twice because the overload is chosen by the type of the member it
// initialises: first the three-argument form, then the one-argument form. Both must exist for a
// curve to be listed.
#define CURVE(n)                                                                                             \
    Named {                                                                                                  \
#n, &EaseFunctionHelper::n, &EaseFunctionHelper::n                                                   \
    }

// A new curve gets the end point and scaling checks once it is added here. Punch can't be listed,
// since it returns to 0 instead of reaching an end value. Slerp fits because 2 to 5 is a short
// turn with no wrap.
const Named AllCurves[] = {
    CURVE(Linear),           CURVE(Slerp),         CURVE(Spring),          CURVE(EaseInQuad),
    CURVE(EaseOutQuad),      CURVE(EaseInOutQuad), CURVE(EaseInCubic),     CURVE(EaseOutCubic),
    CURVE(EaseInOutCubic),   CURVE(EaseInQuart),   CURVE(EaseOutQuart),    CURVE(EaseInOutQuart),
    CURVE(EaseInQuint),      CURVE(EaseOutQuint),  CURVE(EaseInOutQuint),  CURVE(EaseInSine),
    CURVE(EaseOutSine),      CURVE(EaseInOutSine), CURVE(EaseInExpo),      CURVE(EaseOutExpo),
    CURVE(EaseInOutExpo),    CURVE(EaseInCirc),    CURVE(EaseOutCirc),     CURVE(EaseInOutCirc),
    CURVE(EaseInBounce),     CURVE(EaseOutBounce), CURVE(EaseInOutBounce), CURVE(EaseInBack),
    CURVE(EaseOutBack),      CURVE(EaseInOutBack), CURVE(EaseInElastic),   CURVE(EaseOutElastic),
    CURVE(EaseInOutElastic),
};

// The three variants of one shape, grouped so that they can be compared with each other.
struct Pair {
    const char* name;
    UnitCurve in, out, inOut;
};

// Token pasting builds the three function names from the shape name, so FAMILY(Quad) needs
// EaseInQuad, EaseOutQuad and EaseInOutQuad to exist.
#define FAMILY(n)                                                                                            \
    Pair {                                                                                                   \
#n, &EaseFunctionHelper::EaseIn##n, &EaseFunctionHelper::EaseOut##n,                                 \
            &EaseFunctionHelper::EaseInOut##n                                                                \
    }

const Pair Families[] = {FAMILY(Quad), FAMILY(Cubic), FAMILY(Quart),  FAMILY(Quint), FAMILY(Sine),
                         FAMILY(Expo), FAMILY(Circ),  FAMILY(Bounce), FAMILY(Back),  FAMILY(Elastic)};

// Matches on the text that the macros produce, so renaming an exponential curve without "Expo"
// would put it under the tight tolerance.
bool IsExpo(const char* name) {
    return std::string(name).find("Expo") != std::string::npos;
}

} // namespace

TEST(EaseFunctionHelper, EveryCurveRunsFromStartToEndInBothForms) {
    for (const auto& c : AllCurves) {
        // The range used below is 3 wide, so a miss of 2^-10 becomes 3 / 1024, about 0.00293, just
        // under the 0.003 allowed. A wider range would need a larger tolerance.
        float tolerance = IsExpo(c.name) ? 3e-3f : 1e-4f; // 2^-10 never quite reaches the end
        EXPECT_NEAR(c.curve(2.0f, 5.0f, 0.0f), 2.0f, tolerance) << c.name;
        EXPECT_NEAR(c.curve(2.0f, 5.0f, 1.0f), 5.0f, tolerance) << c.name;
        for (float v : {0.1f, 0.37f, 0.5f, 0.82f}) {
            // The short form must equal the long form over 0 to 1, so the two overloads can't
            // drift apart.
            EXPECT_FLOAT_EQ(c.unit(v), c.curve(0.0f, 1.0f, v)) << c.name << " at " << v;
            // Scaling the range scales the curve.
            EXPECT_NEAR(c.curve(2.0f, 5.0f, v), 2.0f + 3.0f * c.unit(v), 1e-4f) << c.name << " at " << v;
        }
    }
}

TEST(EaseFunctionHelper, NamedFormulasHold) {
    for (float v = 0.0f; v <= 1.0f; v += 0.05f) {
        // Both branches meet at 0.5. In the second half, v = 0.75 gives -0.5 * (0.5 * -1.5 - 1) =
        // 0.875, the mirror of 0.125 at v = 0.25.
        float quad = v < 0.5f ? 2 * v * v : -0.5f * ((2 * v - 1) * (2 * v - 3) - 1);
        EXPECT_NEAR(EaseFunctionHelper::EaseInOutQuad(v), quad, 1e-5f) << v;
        EXPECT_NEAR(EaseFunctionHelper::EaseInOutSine(v),
                    -0.5f * (std::cos(std::numbers::pi_v<float> * v) - 1), 1e-5f);
        // This formula gives about 0.99902 at v = 1; the curve is not snapped to 1 at its end.
        EXPECT_NEAR(EaseFunctionHelper::EaseOutExpo(v), 1 - std::pow(2.0f, -10 * v), 1e-5f) << v;
        EXPECT_FLOAT_EQ(EaseFunctionHelper::Linear(v), v);
    }
    // Progress outside 0 to 1 is clamped, so Linear holds its end values instead of extrapolating.
    EXPECT_FLOAT_EQ(EaseFunctionHelper::Linear(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::Linear(1.5f), 1.0f);
}

// An out curve is the in curve turned by half a circle about the centre. For Quad, out(0.25) = 1 -
// 0.75 * 0.75 = 0.4375.
TEST(EaseFunctionHelper, OutMirrorsInAndInOutMeetsHalfway) {
    for (const auto& f : Families) {
        EXPECT_NEAR(f.inOut(0.5f), 0.5f, 1e-5f) << f.name;
        for (float v = 0.05f; v < 1.0f; v += 0.05f)
            EXPECT_NEAR(f.out(v), 1.0f - f.in(1.0f - v), 1e-5f) << f.name << " at " << v;
    }
}

TEST(EaseFunctionHelper, InOutIsTheInCurveCompressedIntoTheFirstHalf) {
    // Back and Elastic use a stronger overshoot and a longer period in their in-out forms.
    for (const auto& f : Families) {
        std::string name = f.name;
        // The names must match the FAMILY arguments exactly, or these two shapes would run into a
        // relation they don't follow.
        if (name == "Back" || name == "Elastic") continue;
        // Stays below 0.5, where the in half applies. For Quad at 0.25, 2 * 0.0625 = 0.125, which
        // is half of in(0.5) = 0.25.
        for (float v = 0.05f; v < 0.5f; v += 0.05f)
            EXPECT_NEAR(f.inOut(v), 0.5f * f.in(2 * v), 1e-5f) << f.name << " at " << v;
    }
}

// Code that uses these curves can't assume a result between start and end, even for progress
// within 0 to 1.
TEST(EaseFunctionHelper, OvershootingCurvesLeaveTheRange) {
    EXPECT_LT(EaseFunctionHelper::EaseInBack(0.2f), 0.0f);
    EXPECT_GT(EaseFunctionHelper::EaseOutBack(0.8f), 1.0f);
    EXPECT_GT(EaseFunctionHelper::Spring(0.5f), 1.0f);
    EXPECT_GT(EaseFunctionHelper::EaseOutElastic(0.1f), 1.0f);
}

TEST(EaseFunctionHelper, SlerpTakesTheShortWayRound) {
    // The direct way is -340 degrees, the short way +20, so halfway is 350 + 10. The result is not
    // wrapped back to 0.
    EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(350.0f, 10.0f, 0.5f), 360.0f);
    // In the other direction the short way is -20, and 10 - 10 gives 0.
    EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EaseFunctionHelper::Slerp(0.0f, 90.0f, 0.5f), 45.0f);
}

TEST(EaseFunctionHelper, PunchStartsAndEndsAtRestAndDecays) {
    // The first argument is the amplitude and the second the progress. Both ends are compared
    // exactly, so an effect added to a value leaves no residue when it stops.
    EXPECT_EQ(EaseFunctionHelper::Punch(2.0f, 0.0f), 0.0f);
    EXPECT_EQ(EaseFunctionHelper::Punch(2.0f, 1.0f), 0.0f);
    EXPECT_GT(EaseFunctionHelper::Punch(2.0f, 0.075f), 1.0f); // first peak
    EXPECT_LT(std::fabs(EaseFunctionHelper::Punch(2.0f, 0.9f)), 0.01f);
}

// The helper only names the tween library's curves: a tween and the helper ease alike.
TEST(EaseFunctionHelper, EveryCurveIsTheTweenLibrarysCurve) {
    using engine::Ease;
    struct Same {
        UnitCurve helper;
        Ease ease;
    };
    // The pointer type of the first member picks the one-argument overload. Each row has to be
    // matched by hand; a swapped pair fails the comparison below.
    const Same pairs[] = {
        {&EaseFunctionHelper::Linear, Ease::Linear},
        {&EaseFunctionHelper::Spring, Ease::Spring},
        {&EaseFunctionHelper::EaseInQuad, Ease::InQuad},
        {&EaseFunctionHelper::EaseOutQuad, Ease::OutQuad},
        {&EaseFunctionHelper::EaseInOutQuad, Ease::InOutQuad},
        {&EaseFunctionHelper::EaseInCubic, Ease::InCubic},
        {&EaseFunctionHelper::EaseOutCubic, Ease::OutCubic},
        {&EaseFunctionHelper::EaseInOutCubic, Ease::InOutCubic},
        {&EaseFunctionHelper::EaseInQuart, Ease::InQuart},
        {&EaseFunctionHelper::EaseOutQuart, Ease::OutQuart},
        {&EaseFunctionHelper::EaseInOutQuart, Ease::InOutQuart},
        {&EaseFunctionHelper::EaseInQuint, Ease::InQuint},
        {&EaseFunctionHelper::EaseOutQuint, Ease::OutQuint},
        {&EaseFunctionHelper::EaseInOutQuint, Ease::InOutQuint},
        {&EaseFunctionHelper::EaseInSine, Ease::InSine},
        {&EaseFunctionHelper::EaseOutSine, Ease::OutSine},
        {&EaseFunctionHelper::EaseInOutSine, Ease::InOutSine},
        {&EaseFunctionHelper::EaseInExpo, Ease::InExpo},
        {&EaseFunctionHelper::EaseOutExpo, Ease::OutExpo},
        {&EaseFunctionHelper::EaseInOutExpo, Ease::InOutExpo},
        {&EaseFunctionHelper::EaseInCirc, Ease::InCirc},
        {&EaseFunctionHelper::EaseOutCirc, Ease::OutCirc},
        {&EaseFunctionHelper::EaseInOutCirc, Ease::InOutCirc},
        {&EaseFunctionHelper::EaseInBounce, Ease::InBounce},
        {&EaseFunctionHelper::EaseOutBounce, Ease::OutBounce},
        {&EaseFunctionHelper::EaseInOutBounce, Ease::InOutBounce},
        {&EaseFunctionHelper::EaseInBack, Ease::InBack},
        {&EaseFunctionHelper::EaseOutBack, Ease::OutBack},
        {&EaseFunctionHelper::EaseInOutBack, Ease::InOutBack},
        {&EaseFunctionHelper::EaseInElastic, Ease::InElastic},
        {&EaseFunctionHelper::EaseOutElastic, Ease::OutElastic},
        {&EaseFunctionHelper::EaseInOutElastic, Ease::InOutElastic},
    };
    // EXPECT_EQ allows no rounding difference, so even an equivalent formula with another order of
    // operations could fail. The message shows the numeric value of the Ease entry.
    for (const Same& p : pairs)
        for (float v = 0.01f; v < 1.0f; v += 0.01f)
            EXPECT_EQ(p.helper(v), engine::Easing::Evaluate(p.ease, v))
                << static_cast<int>(p.ease) << " at " << v;
    // Punch is compared apart from the table because it takes an amplitude; with 1 it equals the
    // library's curve, which has none.
    for (float v = 0.01f; v < 1.0f; v += 0.01f)
        EXPECT_EQ(EaseFunctionHelper::Punch(1.0f, v), engine::Easing::Evaluate(Ease::Punch, v)) << v;
}
