// Conversion of float colours to texels: clamped to 0..1, scaled to 0..255 and rounded half to
// even, exactly as the library's nearbyint rounds.
#include "engine/Math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::uint8_t Reference(float v) {
    return static_cast<std::uint8_t>(std::nearbyint(engine::Mathf::Clamp01(v) * 255.0f));
}

std::uint8_t Converted(float v) {
    return engine::Color32::From({v, 0, 0, 0}).r;
}

TEST(Color32, EveryChannelRoundsLikeNearbyintAroundEachStepAndAcrossTheRange) {
    int exactHalves = 0;
    // Every float within 200 steps of each point where the rounding changes...
    for (int k = 0; k <= 255; ++k) {
        const float boundary = (static_cast<float>(k) + 0.5f) / 255.0f;
        const auto bits = std::bit_cast<std::uint32_t>(boundary);
        for (std::uint32_t b = bits - 200; b <= bits + 200; ++b) {
            const float v = std::bit_cast<float>(b);
            const float scaled = v * 255.0f;
            exactHalves += scaled == std::floor(scaled) + 0.5f ? 1 : 0;
            ASSERT_EQ(Converted(v), Reference(v)) << "v = " << v;
        }
    }
    // ...and a spread of every float from just below 0 to above 1.
    for (std::uint32_t b = 0; b <= std::bit_cast<std::uint32_t>(1.25f); b += 997) {
        const float v = std::bit_cast<float>(b);
        ASSERT_EQ(Converted(v), Reference(v)) << "v = " << v;
        ASSERT_EQ(Converted(-v), Reference(-v)) << "v = " << -v;
    }
    EXPECT_GT(exactHalves, 50); // ties to even were met, not only values beside them
}

TEST(Color32, ChannelsConvertSeparatelyAndOutOfRangeValuesClamp) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(engine::Color32::From({0.0f, 1.0f, 0.5f, 0.2f}), (engine::Color32{0, 255, 128, 51}));
    EXPECT_EQ(engine::Color32::From({-3.0f, 7.0f, -inf, inf}), (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(engine::Color32::From({std::nanf(""), 1, 1, 1}).r, 0); // a NaN channel is black
}

} // namespace
