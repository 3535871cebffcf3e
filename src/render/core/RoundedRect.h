// The maths of the UI's shapes, as the UI shader does it per pixel: the signed distance to a
// rectangle with rounded corners, and how much of a pixel an edge covers when it is crisp (one
// pixel of smoothing) or soft (a fade of a given width, for drop shadows). Kept here so the
// shapes' behaviour can be checked without a GPU; the shader's source says the same.
#pragma once

#include "engine/Math.h"

namespace discturf::render {

struct RoundedRect {
    /// Signed distance from p, relative to the centre, to the rectangle of halfSize whose corners
    /// are rounded by radius (clamped to the shorter half side): negative inside.
    static float Distance(engine::Vector2 p, engine::Vector2 halfSize, float radius);
    /// Coverage of a point at signed distance d: the edge fades over softness local units
    /// centred on it, or over one pixel (pixel = local units per pixel) when that is wider.
    static float Coverage(float d, float softness, float pixel);
};

} // namespace discturf::render
