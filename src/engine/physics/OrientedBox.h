// Geometry of a box with its own orientation: where a moving sphere first touches it, whether a
// sphere overlaps it and whether two boxes overlap, and axis-aligned bounds that let a query skip
// boxes it cannot touch. Pure functions, no scene access.
#pragma once

#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

/// A box in world space: centre, orientation and half extents along its own axes.
struct OrientedBox {
    Vector3 center;
    Vector3 axes[3]; // the box's local x, y and z in world space (unit, orthogonal)
    Vector3 halfExtents;

    OrientedBox(Vector3 c, Quaternion rotation, Vector3 h);
    /// World point in the box frame (origin at the centre, axes along the box axes).
    Vector3 ToLocal(Vector3 world) const {
        Vector3 v = world - center;
        return {Vector3::Dot(v, axes[0]), Vector3::Dot(v, axes[1]), Vector3::Dot(v, axes[2])};
    }
    Vector3 DirectionToWorld(Vector3 local) const {
        return axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
    }
    Vector3 ToWorld(Vector3 local) const { return center + DirectionToWorld(local); }
};

/// An axis-aligned region of world space.
struct Bounds {
    Vector3 min;
    Vector3 max;
};

/// Where a swept sphere touches a box: distance travelled, contact point on the box surface and
/// the surface normal there (pointing out of the box), all in world space.
struct SweepContact {
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};

namespace BoxGeometry {
/// First contact of a sphere of the given radius moving from origin along the unit direction for
/// at most maxDistance. A sphere already overlapping the box gives distance 0, the point of the
/// box surface nearest the centre and the normal out of the box there. A sphere that only grazes
/// the box or moves away from it gives nothing.
std::optional<SweepContact> SweepSphere(const OrientedBox& box, Vector3 origin, float radius,
                                        Vector3 direction, float maxDistance);
/// Whether a sphere overlaps the box (touching does not count).
bool OverlapsSphere(const OrientedBox& box, Vector3 center, float radius);
/// Whether two boxes overlap (separating-axis test; touching counts as overlapping).
bool Overlap(const OrientedBox& a, const OrientedBox& b);

// Bounds for skipping boxes cheaply. Both kinds are grown by a margin well beyond the rounding of
// the exact tests, so a box whose bounds miss a query's bounds is one the exact test misses too.
// Non-finite input gives bounds that meet everything, leaving the answer to the exact test.

namespace BoundsDetail {
/// Relative size of the bounds' margin: far above float rounding (about 1e-7) and far below any
/// size that matters in a scene.
inline constexpr float MarginScale = 1e-4f;
inline float MaxAbs(Vector3 v) {
    return std::max(std::max(std::fabs(v.x), std::fabs(v.y)), std::fabs(v.z));
}
inline Bounds Everything() {
    return {Vector3::One() * -Mathf::Infinity, Vector3::One() * Mathf::Infinity};
}
} // namespace BoundsDetail

/// Bounds around the box.
Bounds BoundsOf(const OrientedBox& box);
/// Bounds around every place a sphere of the given radius takes moving from origin along the unit
/// direction for maxDistance; with distance 0, around the sphere where it stands. Inline: every
/// sweep asks for them.
inline Bounds SweptBounds(Vector3 origin, float radius, Vector3 direction, float maxDistance) {
    using namespace BoundsDetail;
    const float length = std::max(maxDistance, 0.0f); // NaN stays NaN
    const Vector3 end = origin + direction * length;
    const float r = std::fabs(radius);
    const float grow = r + MarginScale * (1.0f + MaxAbs(origin) + r + length);
    // NaN ends are caught by the exact test; min and max would quietly drop them.
    if (!std::isfinite(grow + end.x + end.y + end.z)) return Everything();
    return {Vector3{std::min(origin.x, end.x) - grow, std::min(origin.y, end.y) - grow,
                    std::min(origin.z, end.z) - grow},
            Vector3{std::max(origin.x, end.x) + grow, std::max(origin.y, end.y) + grow,
                    std::max(origin.z, end.z) + grow}};
}
/// False only when the two bounds are certainly apart.
inline bool MayOverlap(const Bounds& a, const Bounds& b) {
    // Written as "not apart" so that a NaN coordinate never rejects.
    return !(a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y ||
             a.max.z < b.min.z || b.max.z < a.min.z);
}
} // namespace BoxGeometry

} // namespace engine
