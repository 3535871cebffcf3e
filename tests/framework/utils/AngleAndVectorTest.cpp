/*
 * Pins down the edge cases of static helpers for ranges, angles, integer powers, vectors and
 * rectangles. The functions are called directly with plain values, so no runtime is set up. Most
 * tests walk a table of inputs and expected results and print the input when a row fails. Float
 * results that involve trigonometry or roots are compared with a tolerance, because they are
 * rarely exact.
 */
#include "framework/utils/VeskExtensionMethods.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using VeskGames::VeskExtensionMethods;

// With bounds 10 and 1 the int version asks for a number that is at least 10 and at most 1, so 5
// fails. The float version sorts the bounds first and finds 5 between 1 and 10.
TEST(Between, IntTakesBoundsAsGivenAndFloatOrdersThem) {
    EXPECT_FALSE(VeskExtensionMethods::Between(5, 10, 1, true));
    EXPECT_TRUE(VeskExtensionMethods::Between(5.0f, 10.0f, 1.0f, true));
    struct Case {
        int x, min, max;
        bool inclusive, expected;
    } cases[] = {{1, 1, 10, true, true},    {1, 1, 10, false, false}, {10, 1, 10, true, true},
                 {10, 1, 10, false, false}, {5, 1, 10, false, true},  {0, 1, 10, true, false}};
    for (auto c : cases) {
        EXPECT_EQ(VeskExtensionMethods::Between(c.x, c.min, c.max, c.inclusive), c.expected) << c.x;
        auto fx = static_cast<float>(c.x);
        // The bounds are passed as max, min on purpose, so every row also tests the sorting of the
        // float version.
        EXPECT_EQ(VeskExtensionMethods::Between(fx, float(c.max), float(c.min), c.inclusive), c.expected)
            << c.x;
    }
}

// Both ends of each range are kept as they are: -180 is not turned into 180, nor 360 into 0.
// Otherwise whole turns are added or removed, so -725 becomes -5 in the first range and 355 in the
// second.
TEST(Angles, WrapIntoTheirRanges) {
    struct Case {
        float in, to180, to360;
    } cases[] = {{0, 0, 0},       {180, 180, 180}, {-180, -180, 180}, {190, -170, 190}, {360, 0, 360},
                 {-10, -10, 350}, {540, 180, 180}, {-540, -180, 180}, {725, 5, 5},      {-725, -5, 355}};
    for (auto c : cases) {
        EXPECT_FLOAT_EQ(VeskExtensionMethods::ToAngle180(c.in), c.to180) << c.in;
        EXPECT_FLOAT_EQ(VeskExtensionMethods::ToAngle360(c.in), c.to360) << c.in;
    }
    // 2,777,777 whole turns make 999,999,720, which leaves 280. A float holds 1e9 exactly, so the
    // small tolerance is fair.
    EXPECT_NEAR(VeskExtensionMethods::ToAngle360(1e9f), 280.0f, 1e-3f); // huge angles still end
}

// Growing angles count as clockwise. From 350 to 10 the short way is +20, so true; from 0 to 190
// it is -170, so false. A half turn of exactly 180 is clockwise, and no turn at all is not.
TEST(Angles, IsClockwiseFollowsTheShortestTurn) {
    struct Case {
        float from, to;
        bool clockwise;
    } cases[] = {{10, 20, true}, {20, 10, false}, {350, 10, true}, {10, 350, false},
                 {0, 180, true}, {0, 190, false}, {45, 45, false}, {-170, 170, false}};
    for (auto c : cases)
        EXPECT_EQ(VeskExtensionMethods::IsClockwise(c.from, c.to), c.clockwise) << c.from << c.to;
}

// Vectors with positive x give angles between -90 and 90, all others 90 to 270. Straight down is
// therefore 270 although {1, -1} is -45, and the zero vector gives 180.
TEST(Angles, ToAngleRunsFromMinus90To270) {
    struct Case {
        Vector2 v;
        float degrees;
    } cases[] = {{{1, 0}, 0},     {{2, 2}, 45},   {{0, 3}, 90},   {{-1, 1}, 135}, {{-1, 0}, 180},
                 {{-1, -1}, 225}, {{0, -1}, 270}, {{1, -1}, -45}, {{0, 0}, 180}};
    for (auto c : cases)
        EXPECT_NEAR(VeskExtensionMethods::ToAngle(c.v), c.degrees, 1e-3f) << c.v.x << "," << c.v.y;
    EXPECT_NEAR(VeskExtensionMethods::AngleTo(Vector2{1, 0}, Vector2{0, 1}), 90.0f, 1e-3f);
    // The difference of the two angles, 0 - 270, is returned without wrapping into a half-turn
    // range.
    EXPECT_NEAR(VeskExtensionMethods::AngleTo(Vector2{0, -1}, Vector2{1, 0}), -270.0f, 1e-3f);
}

// Measures the direction from the first point to the second against the x axis and takes the sign
// from the height difference. Down and left is -135 here, where ToAngle gives 225.
TEST(Angles, AngleToBetweenPointsIsSignedByHeight) {
    EXPECT_NEAR(VeskExtensionMethods::AngleTo(Vector3{1, 1, 0}, Vector3{2, 2, 0}), 45.0f, 1e-3f);
    EXPECT_NEAR(VeskExtensionMethods::AngleTo(Vector3{1, 1, 0}, Vector3{0, 0, 0}), -135.0f, 1e-3f);
    // At equal heights the sign is positive, and a direction purely along z stands at 90 degrees
    // to the x axis.
    EXPECT_NEAR(VeskExtensionMethods::AngleTo(Vector3{0, 0, 0}, Vector3{0, 0, 5}), 90.0f, 1e-3f);
}

// An exponent of zero or below leaves the result at 1, so 7 to the power -2 is 1 and not a
// fraction. In 32-bit ints 2 to the power 32 wraps to 0.
TEST(Numbers, PowLoopsAndIntsWrap) {
    EXPECT_EQ(VeskExtensionMethods::Pow(3, 4), 81);
    EXPECT_EQ(VeskExtensionMethods::Pow(7, 0), 1);
    EXPECT_EQ(VeskExtensionMethods::Pow(7, -2), 1);
    EXPECT_EQ(VeskExtensionMethods::Pow(2, 32), 0);
    EXPECT_FLOAT_EQ(VeskExtensionMethods::Pow(1.5f, 2), 2.25f);
    EXPECT_DOUBLE_EQ(VeskExtensionMethods::Pow(0.5, 3), 0.125);
    // The factor is limited to 1, so 1.5 stops at the end value instead of reaching 25.
    EXPECT_DOUBLE_EQ(VeskExtensionMethods::Lerp(1.5f, 10.0, 20.0), 20.0);
    EXPECT_DOUBLE_EQ(VeskExtensionMethods::Lerp(0.25f, 10.0, 20.0), 12.5);
    EXPECT_DOUBLE_EQ(VeskExtensionMethods::Clamp(-1.0, 0.0, 2.0), 0.0);
}

// The line runs along z through x = 1. The point lies 3 away in x and 3 along the line, so the
// distance is 3 and the nearest point is (1, 0, 3).
TEST(Vectors, LineHelpersMeasureFromTheLine) {
    Vector3 origin{1, 0, 0}, along{0, 0, 4};
    Vector3 p{4, 0, 3};
    EXPECT_NEAR(VeskExtensionMethods::DistanceToLine(p, origin, along.Normalized()), 3.0f, 1e-5f);
    EXPECT_NEAR(VeskExtensionMethods::DistanceToLine(p, engine::Ray{origin, {0, 0, 1}}), 3.0f, 1e-5f);
    // Takes the direction with its length of 4. Used without normalizing, the projection would
    // give z = 12 * 4 = 48 instead of 3.
    Vector3 nearest = VeskExtensionMethods::NearestPointOnLine(p, origin, along); // direction is normalized
    EXPECT_NEAR(nearest.x, 1.0f, 1e-5f);
    EXPECT_NEAR(nearest.z, 3.0f, 1e-5f);
}

// Positive degrees turn counterclockwise when y points up. A half turn negates both components
// whichever sign the angle has.
TEST(Vectors, RotateTurnsXTowardsY) {
    Vector2 r = VeskExtensionMethods::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, 1.0f, 1e-5f);
    r = VeskExtensionMethods::Rotate({2, 1}, -180);
    EXPECT_NEAR(r.x, -2.0f, 1e-5f);
    EXPECT_NEAR(r.y, -1.0f, 1e-5f);
}

// Flooring goes towards negative infinity, so -1.5 becomes -2 both ways, while 1.5 becomes 2 when
// rounded and 1 when floored.
TEST(Vectors, ToIntRoundsOrFloors) {
    Vector3 v{1.5f, -1.5f, 2.6f};
    EXPECT_EQ(VeskExtensionMethods::ToInt(v, true), (engine::Vector3Int{2, -2, 3}));
    EXPECT_EQ(VeskExtensionMethods::ToInt(v, false), (engine::Vector3Int{1, -2, 2}));
    // zy picks (3, 2) from (1, 2, 3), and x0y then puts the second component into z, with 0 as the
    // height.
    EXPECT_EQ(VeskExtensionMethods::x0y(VeskExtensionMethods::zy(Vector3{1, 2, 3})), (Vector3{3, 0, 2}));
    EXPECT_TRUE(VeskExtensionMethods::Approximately(Vector3{0, 0, 0}, Vector3{0.3f, 0, 0.3f}, 0.5f));
    // A difference equal to the tolerance no longer counts as approximately equal.
    EXPECT_FALSE(VeskExtensionMethods::Approximately(Vector3{0, 0, 0}, Vector3{0.5f, 0, 0}, 0.5f));
}

// x and y are the centre, so the first rectangle covers -1 to 1 on both axes. One centred at x = 2
// starts at 1 and touches it; at 2.01 it starts at 1.01 and misses.
TEST(Vectors, CenteredRectanglesCollideWhenTheyOverlapOrTouch) {
    Rect a{0, 0, 2, 2};
    struct Case {
        Rect other;
        bool collides;
    } cases[] = {{{1, 1, 2, 2}, true},  {{2, 0, 2, 2}, true},      {{2.01f, 0, 2, 2}, false},
                 {{0, -3, 2, 4}, true}, {{0, -3.1f, 2, 4}, false}, {{0, 0, 0.1f, 0.1f}, true}};
    for (auto c : cases) {
        EXPECT_EQ(VeskExtensionMethods::CollidesWith(a, c.other), c.collides)
            << c.other.x << "," << c.other.y;
        // Swapping the two rectangles must not change the result, including when one lies inside
        // the other.
        EXPECT_EQ(VeskExtensionMethods::CollidesWith(c.other, a), c.collides);
    }
}

// The second list follows the first, and two empty lists give an empty result.
TEST(Vectors, AddRangeJoinsInOrder) {
    EXPECT_EQ(VeskExtensionMethods::AddRange({1, 2}, {3}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(VeskExtensionMethods::AddRange({}, {}), std::vector<int>{});
}
