// Where the soft blob under a thing lies on the ground, and how dark it is: straight below the
// thing, a little wider and fainter the higher the thing floats, gone once it is high up or has
// sunk below the floor (a hidden chest).
#pragma once

#include "engine/Math.h"

#include <optional>

namespace discturf::render {

/// A thing that casts a contact shadow: its world point, the radius of its footprint and the
/// shadow's opacity while it touches the ground.
struct ShadowView {
    engine::Vector3 position;
    float radius = 0.5f;
    float opacity = 0.35f;
};

struct ShadowBlob {
    engine::Vector3 centre; // on the ground, lifted just above it
    float radius = 0;
    float opacity = 0;
};

struct ContactShadow {
    static constexpr float Lift = 0.012f;         // above the floor, under the splats
    static constexpr float FadeHeight = 4.0f;     // no shadow from this height up
    static constexpr float SpreadPerUnit = 0.18f; // wider by this share per unit of height
    static constexpr float BelowFloor = -0.05f;   // lower than this: sunk, no shadow

    static std::optional<ShadowBlob> Place(const ShadowView& caster);
};

} // namespace discturf::render
