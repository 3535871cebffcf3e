// The camera the scene is drawn from: an orthographic view from eye along forward, halfHeight
// world units above and below the centre (the width follows the window's aspect), over a
// background colour. The default looks down on the arena from a fixed slant.
#pragma once

#include "engine/Math.h"
#include "render/core/Mat4.h"

namespace discturf::render {

struct CameraView {
    engine::Vector3 eye{0.0f, 14.0f, -2.5f};
    engine::Vector3 forward = engine::Vector3{0.0f, -14.0f, 8.5f}.Normalized();
    engine::Vector3 up = engine::Vector3::Up();
    /// Half the visible world height; the width follows the window's aspect.
    float halfHeight = 6.67f;
    engine::Color background{0.16f, 0.18f, 0.24f, 1.0f};

    /// The view looking from the eye along forward.
    Mat4 View() const;
    /// Projection times view for a framebuffer of width x height pixels.
    Mat4 ViewProjection(int width, int height) const;
};

} // namespace discturf::render
