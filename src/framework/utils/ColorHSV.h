// A colour as hue, saturation, value and alpha, each on 0..1 (hue 0 and 1 are both red).
#pragma once

#include "engine/Math.h"

namespace VeskGames {

struct ColorHSV {
    float h = 0, s = 0, v = 0, a = 1;

    constexpr ColorHSV() = default;
    constexpr ColorHSV(float h_, float s_, float v_, float a_ = 1.0f) : h(h_), s(s_), v(v_), a(a_) {}
    /// Standard RGB-to-HSV conversion; alpha is kept.
    explicit ColorHSV(engine::Color color);

    /// Standard HSV-to-RGB conversion (hue wraps round); alpha is kept.
    engine::Color ToColor() const;
    operator engine::Color() const { return ToColor(); }

    /// Component-wise blend with t clamped to 0..1; the hue takes the shorter way round.
    static ColorHSV Lerp(ColorHSV c1, ColorHSV c2, float t);

    bool operator==(const ColorHSV&) const = default;
};

} // namespace VeskGames
