/*
 * Gives a point's signed distance to a rounded rectangle, and turns a distance into edge coverage.
 */
#include "render/core/RoundedRect.h"

#include <algorithm>
#include <cmath>

namespace discturf::render {

float RoundedRect::Distance(engine::Vector2 p, engine::Vector2 halfSize, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    // Taking fabs leaves one corner to solve. Half size (2, 1), radius 0.5, p (2, 0): q is (0.5,
    // -0.5), so 0.5 + 0 - 0.5 = 0, on the edge.
    const float qx = std::fabs(p.x) - halfSize.x + r, qy = std::fabs(p.y) - halfSize.y + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float RoundedRect::Coverage(float d, float softness, float pixel) {
    const float w = std::max({softness, pixel, 1e-4f});
    // 1 - smoothstep(-w / 2, w / 2, d)
    const float t = std::clamp(d / w + 0.5f, 0.0f, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

} // namespace discturf::render
