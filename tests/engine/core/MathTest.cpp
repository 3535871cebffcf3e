/*
 * Checks conventions that callers of the math types rely on: halves round to the even neighbour,
 * and a positive yaw turns forward towards positive x.
 */
#include "engine/Math.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto c : cases)
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Quaternion, EulerYawTurnsForwardTowardsRight) {
    Vector3 v = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    // Equal x and z parts point halfway between forward and right, hence 45 degrees.
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    EXPECT_NEAR(q.EulerAngles().y, 45.0f, 1e-3f);
}
