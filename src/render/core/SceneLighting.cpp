/*
 * Turns a face's normal into one brightness factor, ambient plus sunlight; a triangle's normal is
 * first worked out from a cross product.
 */
#include "render/core/SceneLighting.h"

#include <algorithm>

namespace discturf::render {

using engine::Vector3;

float SceneLighting::Shade(Vector3 n, Vector3 viewForward) const {
    if (Vector3::Dot(n, viewForward) > 0) n = n * -1.0f;
    const float up = 0.5f + 0.5f * n.y;
    const float ambient = groundAmbient + (skyAmbient - groundAmbient) * up;
    return ambient + diffuse * std::max(0.0f, Vector3::Dot(n, toLight));
}

float SceneLighting::ShadeTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 viewForward) const {
    const Vector3 cross = Vector3::Cross(b - a, c - a);
    const float length = cross.Magnitude();
    // Negated so that a NaN length also lands here, before the division; the default ambients give
    // 0.51.
    if (!(length > 1e-12f)) return 0.5f * (skyAmbient + groundAmbient);
    return Shade(cross * (1.0f / length), viewForward);
}

} // namespace discturf::render
