/*
 * Converts between RGB and HSV colours and blends in HSV. The constructor derives hue, saturation
 * and value from the largest and smallest channels; ToColor rebuilds the channels from the sixth
 * of the hue circle that the hue falls in. Hue is cyclic, so ToColor and Lerp both drop whole
 * turns from it.
 */
#include "framework/utils/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace VeskGames {
namespace {

float HueOf(engine::Color c, float max, float delta) {
    // Greys have no hue, so 0 is used and the division by zero is avoided.
    if (delta <= 0.0f) return 0.0f;
    float sector;
    if (max == c.r)
        sector = (c.g - c.b) / delta;
    else if (max == c.g)
        sector = 2.0f + (c.b - c.r) / delta;
    else
        sector = 4.0f + (c.r - c.g) / delta;
    float hue = sector / 6.0f;
    // A red maximum with more blue than green gives a negative sector: (1, 0, 0.5) gives -0.5,
    // then about -0.083, wrapped to about 0.917.
    return hue < 0.0f ? hue + 1.0f : hue;
}

float WrapUnit(float x) {
    return x - std::floor(x);
}

} // namespace

ColorHSV::ColorHSV(engine::Color color) : a(color.a) {
    float max = std::max({color.r, color.g, color.b});
    float min = std::min({color.r, color.g, color.b});
    float delta = max - min;
    h = HueOf(color, max, delta);
    s = max > 0.0f ? delta / max : 0.0f;
    v = max;
}

engine::Color ColorHSV::ToColor() const {
    float sector = WrapUnit(h) * 6.0f;
    // A tiny negative hue can round to exactly 1 in WrapUnit, which makes the sector 6; the
    // remainder brings it back to 0.
    int i = static_cast<int>(std::floor(sector)) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
    case 0:
        return {v, t, p, a};
    case 1:
        return {q, v, p, a};
    case 2:
        return {p, v, t, a};
    case 3:
        return {p, q, v, a};
    case 4:
        return {t, p, v, a};
    default:
        return {v, p, q, a};
    }
}

ColorHSV ColorHSV::Lerp(ColorHSV c1, ColorHSV c2, float t) {
    t = engine::Mathf::Clamp01(t);
    float dh = c2.h - c1.h;
    // Hues 0.9 and 0.1 differ by -0.8, which becomes 0.2, so a quarter of the way is 0.95.
    if (dh > 0.5f)
        dh -= 1.0f;
    else if (dh < -0.5f)
        dh += 1.0f;
    return {WrapUnit(c1.h + dh * t), c1.s + (c2.s - c1.s) * t, c1.v + (c2.v - c1.v) * t,
            c1.a + (c2.a - c1.a) * t};
}

} // namespace VeskGames
