// A colour gradient over time 0..1: colour keys and alpha keys, each sorted by time when
// evaluated. Blend interpolates linearly between neighbouring keys; Fixed holds each key's value
// until the next key. Before the first key and after the last the nearest key's value holds.
// Without colour keys the colour is white; without alpha keys the alpha is 1.
#pragma once

#include "engine/Math.h"

#include <vector>

namespace engine {

enum class GradientMode { Blend, Fixed };

struct GradientColorKey {
    Color color; // alpha ignored: alpha comes from the alpha keys
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    bool empty() const { return colorKeys.empty() && alphaKeys.empty(); }
    /// The colour at time t (clamped to 0..1).
    Color Evaluate(float t) const;
};

} // namespace engine
