/*
 * Checks colour conversion between RGB and HSV, and the helpers that change one part of a colour
 * or unpack it from an integer. Hue, like the other channels, runs from 0 to 1, so 1/3 is green
 * and 1 meets 0 at red. Expected values go through one comparison helper with a small tolerance,
 * and HSV results reach it by implicit conversion to Color.
 */
#include "framework/utils/ColorHSV.h"
#include "framework/utils/VeskExtensionMethods.h"

#include <gtest/gtest.h>

using engine::Color;
using VeskGames::ColorHSV;
using VeskGames::VeskExtensionMethods;

namespace {
// Alpha is compared too, so a helper that gets the RGB right but drops the transparency still
// fails.
void ExpectColorNear(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}
} // namespace

TEST(ColorHSV, ConvertsKnownColours) {
    struct Case {
        Color rgb;
        float h, s, v;
    } cases[] = {{{1, 0, 0}, 0, 1, 1},        {{0, 1, 0}, 1.0f / 3, 1, 1},
                 {{0, 0, 1}, 2.0f / 3, 1, 1}, {{1, 1, 0}, 1.0f / 6, 1, 1},
                 {{1, 0, 1}, 5.0f / 6, 1, 1}, {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
                 {{0, 0, 0}, 0, 0, 0},        {{0.2f, 0.4f, 0.4f}, 0.5f, 0.5f, 0.4f}};
    // Each row is checked in both directions. For {0.2, 0.4, 0.4} the maximum is 0.4 and the
    // spread 0.2, so v = 0.4, s = 0.2 / 0.4 = 0.5, and cyan sits at hue 0.5.
    for (auto c : cases) {
        ColorHSV hsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.h, 1e-5f) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_NEAR(hsv.s, c.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.v, 1e-5f);
        ExpectColorNear(ColorHSV(c.h, c.s, c.v), c.rgb, "back to rgb");
    }
    ExpectColorNear(ColorHSV(1.0f, 1.0f, 1.0f), {1, 0, 0}, "hue 1 is red");
}

TEST(ColorHSV, RoundTripsEveryColourAndKeepsAlpha) {
    // 0.125 is exact in binary, so the loops reach 1.0 exactly and include the fully saturated
    // corners.
    for (float r = 0; r <= 1.0f; r += 0.125f)
        for (float g = 0; g <= 1.0f; g += 0.125f)
            for (float b = 0; b <= 1.0f; b += 0.125f) {
                Color c{r, g, b, 0.25f};
                Color back = ColorHSV(c);
                ExpectColorNear(back, c,
                                std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
            }
}

TEST(ColorHSV, LerpTakesTheShortWayRoundTheHue) {
    // From 0.9 to 0.1 is 0.8 going down but only 0.2 across the wrap, so the midpoint lies on red.
    ColorHSV mid = ColorHSV::Lerp({0.9f, 1, 1, 0}, {0.1f, 0, 0.5f, 1}, 0.5f);
    EXPECT_NEAR(std::fmod(mid.h + 0.5f, 1.0f), 0.5f, 1e-5f); // hue 0 (or 1), not 0.5
    EXPECT_NEAR(mid.s, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.v, 0.75f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
    // A factor of 2 is clamped to 1 and gives the end hue exactly, not 0.6.
    EXPECT_EQ(ColorHSV::Lerp({0.2f, 0, 0}, {0.4f, 0, 0}, 2.0f).h, 0.4f);
}

TEST(ColorHelpers, ReplaceOneChannelAndKeepTheRest) {
    Color red{1, 0, 0, 0.5f};
    ExpectColorNear(VeskExtensionMethods::V(red, 0.5f), {0.5f, 0, 0, 0.5f}, "V");
    ExpectColorNear(VeskExtensionMethods::H(red, 1.0f / 3), {0, 1, 0, 0.5f}, "H");
    ExpectColorNear(VeskExtensionMethods::S(red, 0.0f), {1, 1, 1, 0.5f}, "S");
    ExpectColorNear(VeskExtensionMethods::ChangeAlpha(red, 0.9f), {1, 0, 0, 0.9f}, "ChangeAlpha");
    // The colour comes from the second argument but the alpha stays that of the first, 0.5.
    ExpectColorNear(VeskExtensionMethods::ChangeColor(red, {0, 0, 1, 1}), {0, 0, 1, 0.5f}, "ChangeColor");
}

TEST(ColorHelpers, ToColorReadsRedGreenBlueAlphaFromTheTopByte) {
    ExpectColorNear(VeskExtensionMethods::ToColor(0x336699CCu),
                    {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0.8f}, "uint");
    ExpectColorNear(VeskExtensionMethods::ToColor(0xEAFAE7FFu), {234 / 255.0f, 250 / 255.0f, 231 / 255.0f, 1},
                    "pale");
    // As an int this value is negative; its top byte must still read as 255, not as a sign.
    ExpectColorNear(VeskExtensionMethods::ToColor(static_cast<int>(0xFF0080FFu)), {1, 0, 128 / 255.0f, 1},
                    "int");
    ExpectColorNear(VeskExtensionMethods::ToColor(0x000000FF), {0, 0, 0, 1}, "int black");
}
