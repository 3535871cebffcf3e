#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

OrientedBox::OrientedBox(Vector3 c, Quaternion q, Vector3 h) : center(c), halfExtents(h) {
    // Rotation matrix columns; dividing by the squared norm tolerates a quaternion that has
    // drifted from unit length.
    float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    float s = norm > 0.0f ? 2.0f / norm : 0.0f;
    float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    axes[0] = {1 - (yy + zz), xy + wz, xz - wy};
    axes[1] = {xy - wz, 1 - (xx + zz), yz + wx};
    axes[2] = {xz + wy, yz - wx, 1 - (xx + yy)};
}

namespace {

// Sweeps run in the box's own frame, where the box spans [-h, h] on each axis. The sphere's first
// contact is where its centre enters the box grown by the radius: a flat face, a quarter
// cylinder along an edge or a sphere at a corner.

float Axis(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

void SetAxis(Vector3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

Vector3 UnitAxis(int i, float sign) {
    Vector3 v;
    SetAxis(v, i, sign);
    return v;
}

float SignOf(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

Vector3 ClampToBox(Vector3 p, Vector3 h) {
    return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

bool StrictlyInside(Vector3 p, Vector3 h) {
    return std::fabs(p.x) < h.x && std::fabs(p.y) < h.y && std::fabs(p.z) < h.z;
}

bool OverlapsLocal(Vector3 o, Vector3 h, float r) {
    return (o - ClampToBox(o, h)).SqrMagnitude() < r * r || StrictlyInside(o, h);
}

std::optional<float> Earliest(std::optional<float> a, std::optional<float> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

/// Contact of a sphere that already overlaps the box: the nearest surface point and the way out.
SweepContact OverlapContact(Vector3 o, Vector3 h) {
    Vector3 q = ClampToBox(o, h);
    Vector3 diff = o - q;
    float dist2 = diff.SqrMagnitude();
    if (dist2 > 0.0f) return {0.0f, q, diff / std::sqrt(dist2)};
    int nearest = 0;
    for (int i = 1; i < 3; ++i)
        if (Axis(h, i) - std::fabs(Axis(o, i)) < Axis(h, nearest) - std::fabs(Axis(o, nearest))) nearest = i;
    float sign = SignOf(Axis(o, nearest));
    Vector3 point = o;
    SetAxis(point, nearest, sign * Axis(h, nearest));
    return {0.0f, point, UnitAxis(nearest, sign)};
}

struct SlabEntry {
    float t;
    int axis; // axis whose face the ray enters through; -1 when the origin is already inside
};

/// Ray against the box of half extents e; the entry time is negative when the origin is inside.
std::optional<SlabEntry> EnterBox(Vector3 o, Vector3 d, Vector3 e) {
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = Axis(o, i), di = Axis(d, i), ei = Axis(e, i);
        if (di == 0.0f) {
            if (oi < -ei || oi > ei) return std::nullopt;
            continue;
        }
        float t1 = (-ei - oi) / di, t2 = (ei - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    if (tmax < 0.0f) return std::nullopt;
    return SlabEntry{tmin, tmin >= 0.0f ? axis : -1};
}

std::optional<float> RaySphere(Vector3 o, Vector3 d, Vector3 center, float r) {
    Vector3 m = o - center;
    float b = Vector3::Dot(m, d);
    float c = m.SqrMagnitude() - r * r;
    if (c > 0.0f && b > 0.0f) return std::nullopt;
    float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(disc));
}

/// Ray against the capsule around the box edge parallel to axis k through edgePoint (whose k
/// coordinate is ignored); the edge spans [-h_k, h_k].
std::optional<float> RayEdgeCapsule(Vector3 o, Vector3 d, int k, Vector3 edgePoint, Vector3 h, float r) {
    float halfLength = Axis(h, k);
    Vector3 lo = edgePoint, hi = edgePoint;
    SetAxis(lo, k, -halfLength);
    SetAxis(hi, k, halfLength);
    std::optional<float> best = Earliest(RaySphere(o, d, lo, r), RaySphere(o, d, hi, r));
    int i = (k + 1) % 3, j = (k + 2) % 3;
    float pi = Axis(o, i) - Axis(edgePoint, i), pj = Axis(o, j) - Axis(edgePoint, j);
    float di = Axis(d, i), dj = Axis(d, j);
    float a = di * di + dj * dj;
    if (a == 0.0f) return best;
    float b = pi * di + pj * dj;
    float c = pi * pi + pj * pj - r * r;
    float disc = b * b - a * c;
    if (disc < 0.0f) return best;
    float t = (-b - std::sqrt(disc)) / a;
    float s = Axis(o, k) + t * Axis(d, k);
    if (t >= 0.0f && s >= -halfLength && s <= halfLength) best = Earliest(best, t);
    return best;
}

struct Region {
    std::array<bool, 3> outside{};
    int count = 0;
};

/// Which sides of the (ungrown) box the point lies beyond; the entry axis always counts.
Region Classify(Vector3 p, Vector3 h, int entryAxis) {
    Region region;
    for (int i = 0; i < 3; ++i) {
        region.outside[static_cast<std::size_t>(i)] = i == entryAxis || std::fabs(Axis(p, i)) > Axis(h, i);
        region.count += region.outside[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    return region;
}

/// The box corner (or edge point) on the sides the point lies beyond.
Vector3 CornerTowards(Vector3 p, Vector3 h, const Region& region) {
    Vector3 corner;
    for (int i = 0; i < 3; ++i)
        if (region.outside[static_cast<std::size_t>(i)]) SetAxis(corner, i, SignOf(Axis(p, i)) * Axis(h, i));
    return corner;
}

std::optional<float> RoundedEntry(Vector3 o, Vector3 d, Vector3 h, float r, Vector3 p, const Region& region) {
    Vector3 corner = CornerTowards(p, h, region);
    if (region.count == 2) {
        int k = !region.outside[0] ? 0 : (!region.outside[1] ? 1 : 2);
        return RayEdgeCapsule(o, d, k, corner, h, r);
    }
    std::optional<float> best;
    for (int k = 0; k < 3; ++k)
        best = Earliest(best, RayEdgeCapsule(o, d, k, corner, h, r));
    return best;
}

Vector3 ContactNormal(Vector3 centre, Vector3 q, Vector3 p, const Region& region, int faceAxis) {
    if (faceAxis >= 0) return UnitAxis(faceAxis, SignOf(Axis(p, faceAxis)));
    Vector3 n = (centre - q).Normalized();
    if (n.SqrMagnitude() > 0.0f) return n;
    for (int i = 0; i < 3; ++i) // zero radius: the outward diagonal of the edge or corner
        if (region.outside[static_cast<std::size_t>(i)]) SetAxis(n, i, SignOf(Axis(p, i)));
    return n.Normalized();
}

std::optional<SweepContact> SweepLocal(Vector3 o, Vector3 d, Vector3 h, float r, float maxDistance) {
    if (OverlapsLocal(o, h, r)) return OverlapContact(o, h);
    auto entry = EnterBox(o, d, h + Vector3{r, r, r});
    if (!entry || entry->t > maxDistance) return std::nullopt;
    float t0 = std::max(entry->t, 0.0f);
    Vector3 p = o + d * t0;
    Region region = Classify(p, h, entry->axis);
    int faceAxis = -1;
    float t = t0;
    if (region.count <= 1) {
        faceAxis = entry->axis >= 0 ? entry->axis : (region.outside[0] ? 0 : (region.outside[1] ? 1 : 2));
    } else {
        auto rounded = RoundedEntry(o, d, h, r, p, region);
        if (!rounded || *rounded > maxDistance) return std::nullopt;
        t = *rounded;
    }
    Vector3 centre = o + d * t;
    Vector3 q = ClampToBox(centre, h);
    Vector3 n = ContactNormal(centre, q, p, region, faceAxis);
    if (Vector3::Dot(d, n) >= 0.0f) return std::nullopt; // grazing or moving away
    return SweepContact{t, q, n};
}

/// Cheap rejection: whether the swept path comes within reach of the box's bounding sphere.
bool PathNearBox(const OrientedBox& box, Vector3 origin, float radius, Vector3 direction, float maxDistance) {
    float reach = box.halfExtents.Magnitude() + radius;
    float along = Mathf::Clamp(Vector3::Dot(box.center - origin, direction), 0.0f, maxDistance);
    return (origin + direction * along - box.center).SqrMagnitude() <= reach * reach * 1.0001f;
}

} // namespace

std::optional<SweepContact> BoxGeometry::SweepSphere(const OrientedBox& box, Vector3 origin, float radius,
                                                     Vector3 direction, float maxDistance) {
    if (maxDistance < 0.0f || !PathNearBox(box, origin, radius, direction, maxDistance)) return std::nullopt;
    Vector3 o = box.ToLocal(origin);
    Vector3 d{Vector3::Dot(direction, box.axes[0]), Vector3::Dot(direction, box.axes[1]),
              Vector3::Dot(direction, box.axes[2])};
    auto hit = SweepLocal(o, d, box.halfExtents, radius, maxDistance);
    if (!hit) return std::nullopt;
    return SweepContact{hit->distance, box.ToWorld(hit->point), box.DirectionToWorld(hit->normal)};
}

bool BoxGeometry::OverlapsSphere(const OrientedBox& box, Vector3 center, float radius) {
    return OverlapsLocal(box.ToLocal(center), box.halfExtents, radius);
}

namespace {

/// The bounds lo..hi grown by grow on every side; everything when grow is not finite.
Bounds Grown(Vector3 lo, Vector3 hi, float grow) {
    if (!std::isfinite(grow)) return BoxGeometry::BoundsDetail::Everything();
    Vector3 g{grow, grow, grow};
    return {lo - g, hi + g};
}

} // namespace

Bounds BoxGeometry::BoundsOf(const OrientedBox& box) {
    const Vector3 h = box.halfExtents;
    auto reach = [&](int i) {
        return std::fabs(Axis(box.axes[0], i)) * h.x + std::fabs(Axis(box.axes[1], i)) * h.y +
               std::fabs(Axis(box.axes[2], i)) * h.z;
    };
    const Vector3 extent{reach(0), reach(1), reach(2)};
    using namespace BoundsDetail;
    const float margin = MarginScale * (1.0f + MaxAbs(box.center) + MaxAbs(extent));
    return Grown(box.center - extent, box.center + extent, margin);
}

bool BoxGeometry::Overlap(const OrientedBox& a, const OrientedBox& b) {
    // Separating axes: the three axes of each box and the nine cross products of their axes,
    // all expressed in a's frame.
    const std::array<Vector3, 3> unit = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    std::array<Vector3, 3> bAxes;
    for (std::size_t i = 0; i < 3; ++i)
        bAxes[i] = a.ToLocal(a.center + b.axes[i]);
    Vector3 t = a.ToLocal(b.center);
    auto separated = [&](Vector3 axis) {
        if (axis.SqrMagnitude() < 1e-10f) return false; // parallel edges: covered by the face axes
        float ra = std::fabs(axis.x) * a.halfExtents.x + std::fabs(axis.y) * a.halfExtents.y +
                   std::fabs(axis.z) * a.halfExtents.z;
        float rb = 0.0f;
        for (std::size_t i = 0; i < 3; ++i)
            rb += std::fabs(Vector3::Dot(axis, bAxes[i])) * Axis(b.halfExtents, static_cast<int>(i));
        return std::fabs(Vector3::Dot(axis, t)) > ra + rb;
    };
    for (std::size_t i = 0; i < 3; ++i)
        if (separated(unit[i]) || separated(bAxes[i])) return false;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(unit[i], bAxes[j]))) return false;
    return true;
}

} // namespace engine
