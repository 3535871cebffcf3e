// A column-major 4 x 4 matrix for the renderer's camera (element [c * 4 + r]).
#pragma once

#include "engine/Math.h"

#include <array>

namespace discturf::render {

struct Mat4 {
    std::array<float, 16> m{};

    static Mat4 Identity();
    /// Orthographic projection of the box [l, r] x [b, t] x [-n, -f] in view space.
    static Mat4 Ortho(float l, float r, float b, float t, float n, float f);
    /// A view looking from eye at target.
    static Mat4 LookAt(engine::Vector3 eye, engine::Vector3 target, engine::Vector3 up);

    Mat4 operator*(const Mat4& o) const;
    engine::Vector3 TransformPoint(engine::Vector3 p) const;
    const float* data() const { return m.data(); }
};

} // namespace discturf::render
