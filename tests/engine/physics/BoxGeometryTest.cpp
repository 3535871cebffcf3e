/*
 * Tests the sphere sweep and the overlap check for oriented boxes against slower references that
 * reach their answers by other means. The sweep is compared with a numeric search over the
 * distance to the box, and the overlap with clipping the edges of each box against the other.
 * Random cases come from fixed seeds, so the case number in a failure message can be found again.
 * Cases too close to the boundary are skipped, because rounding may tip them either way, and the
 * counts after each loop make sure enough useful cases were left.
 */
#include "PhysicsTestSupport.h"

#include "engine/Random.h"
#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>

using namespace physics_test;
using engine::OrientedBox;
using engine::Quaternion;
using engine::BoxGeometry::Overlap;
using engine::BoxGeometry::SweepSphere;

namespace {

// In the box's own frame the nearest point is found by clamping each coordinate to the half
// extents. With half extents of 1, local (3, 0, 0) clamps to (1, 0, 0), a distance of 2. A point
// inside is left unchanged by the clamp and gives 0.
float DistanceToBox(const OrientedBox& box, Vector3 p) {
    Vector3 local = box.ToLocal(p);
    Vector3 h = box.halfExtents;
    Vector3 q{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
    return (local - q).Magnitude();
}

/// First time the sphere's centre comes within radius of the box, found by search rather than
/// geometry: the distance to a convex box is convex along the path.
struct Reference {
    bool hits;
    // Length along the path to the first touch; 0 if the sphere starts in contact, and also 0 on a
    // miss.
    float distance;
    // Smallest distance from the path to the box, filled in for misses too, so that the caller can
    // recognise grazing cases.
    float closestApproach;
};

// Finds the closest approach first, then the moment of first touch before it. The direction must
// have unit length, or t would not be a distance.
Reference FirstTouchBySearch(const OrientedBox& box, Vector3 o, float r, Vector3 d, float maxDistance) {
    auto f = [&](float t) { return DistanceToBox(box, o + d * t); };
    float lo = 0, hi = maxDistance;
    // Each round drops a third of the range that cannot hold the only minimum. If both samples are
    // equal, the minimum lies between them or both are already at it, so cutting at a loses
    // nothing.
    for (int i = 0; i < 200; ++i) {
        float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (f(a) < f(b))
            hi = b;
        else
            lo = a;
    }
    float tMin = (lo + hi) / 2;
    if (f(tMin) > r) return {false, 0, f(tMin)};
    if (f(0) <= r) return {true, 0, f(tMin)};
    // From 0 to tMin the distance falls from above r to r or less and crosses r once, so halving
    // finds the crossing. hi always stays on the touching side, which is why it is the value
    // returned.
    lo = 0, hi = tMin;
    for (int i = 0; i < 100; ++i) {
        float mid = (lo + hi) / 2;
        (f(mid) > r ? lo : hi) = mid;
    }
    return {true, hi, f(tMin)};
}

TEST(BoxGeometry, SweepAgreesWithSearchOnRandomRotatedBoxes) {
    engine::RuntimeScope rt;
    engine::RandomSource rng(1234);
    auto range = [&](float a, float b) { return rng.Range(a, b); };
    int hits = 0;
    for (int n = 0; n < 2000; ++n) {
        OrientedBox box{{range(-2, 2), range(-2, 2), range(-2, 2)},
                        Quaternion::Euler(range(-180, 180), range(-180, 180), range(-180, 180)).Normalized(),
                        {range(0.05f, 3), range(0.05f, 3), range(0.05f, 3)}};
        Vector3 origin{range(-6, 6), range(-6, 6), range(-6, 6)};
        // Aim near the box so that hits, misses and near misses all come up.
        Vector3 target = box.center + Vector3{range(-3, 3), range(-3, 3), range(-3, 3)};
        if (n % 2 == 1) { // towards a corner: edges and corners are where the rounded cases lie
            Vector3 h = box.halfExtents;
            // Only odd n get here, and any sixteen cases in a row visit all eight corners once.
            // For n = 7 the signs are -x, -y and +z.
            Vector3 corner{n % 4 == 1 ? h.x : -h.x, n % 8 < 4 ? h.y : -h.y, n % 16 < 8 ? h.z : -h.z};
            target = box.ToWorld(corner) + Vector3{range(-1, 1), range(-1, 1), range(-1, 1)};
        }
        Vector3 dir = (target - origin).Normalized();
        // The target fell on the origin, so there is no direction to sweep along.
        if (dir.SqrMagnitude() == 0.0f) continue;
        // Every tenth case has radius zero, which turns the sweep into a ray cast.
        float r = n % 10 == 0 ? 0.0f : range(0.0f, 1.0f);
        float maxDistance = range(0.0f, 15.0f);
        Reference ref = FirstTouchBySearch(box, origin, r, dir, maxDistance);
        if (std::fabs(ref.closestApproach - r) < 1e-3f) continue; // grazing: either answer is fine
        // A touch right at the end of the path may be counted as in or out of reach.
        if (ref.hits && std::fabs(ref.distance - maxDistance) < 1e-3f) continue;
        auto contact = SweepSphere(box, origin, r, dir, maxDistance);
        ASSERT_EQ(contact.has_value(), ref.hits) << "case " << n;
        if (!contact) continue;
        ++hits;
        EXPECT_NEAR(contact->distance, ref.distance, 2e-3f) << "case " << n;
        EXPECT_LT(DistanceToBox(box, contact->point), 1e-4f) << "case " << n; // on the surface
        EXPECT_NEAR(contact->normal.Magnitude(), 1.0f, 1e-4f) << "case " << n;
        // The contact point plus the normal times r gives the sphere's centre only if the sphere
        // had to travel to reach the box. One that starts in contact may be sunk into it, so those
        // cases are left out.
        if (contact->distance > 0.0f && r > 0.0f) {
            Vector3 centre = origin + dir * contact->distance;
            EXPECT_TRUE(Near(contact->point + contact->normal * r, centre, 2e-3f)) << "case " << n;
            EXPECT_LT(Vector3::Dot(contact->normal, dir), 0.0f) << "case " << n;
        }
    }
    EXPECT_GT(hits, 500); // the cases exercise the hit path, not only misses
}

TEST(BoxGeometry, OverlapOfOrientedBoxes) {
    struct Case {
        const char* name;
        OrientedBox b;
        bool overlaps;
    };
    const OrientedBox a{{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}};
    // Touching counts as overlap: the centres are 2 apart and the half extents add up to 2. For
    // the turned boxes, measure along the diagonal, where a's corner lies at 1.41. A centre at
    // (2.2, 0, 2.2) is 3.11 out and its face 2.11, which is clear of the corner; at (1.6, 0, 1.6)
    // the face is at 1.26, inside it.
    const Case cases[] = {
        {"apart", {{2.5f, 0, 0}, Quaternion::Identity(), {1, 1, 1}}, false},
        {"faceOverlap", {{1.9f, 0.5f, 0}, Quaternion::Identity(), {1, 1, 1}}, true},
        {"touching", {{2, 0, 0}, Quaternion::Identity(), {1, 1, 1}}, true},
        {"inside", {{0.2f, 0, 0}, Quaternion::Identity(), {0.1f, 0.1f, 0.1f}}, true},
        // Their bounding boxes overlap, but the turned box's edge stops short of the corner.
        {"turnedNearCorner", {{2.2f, 0, 2.2f}, Quaternion::Euler(0, 45, 0), {1, 1, 1}}, false},
        {"turnedIntoCorner", {{1.6f, 0, 1.6f}, Quaternion::Euler(0, 45, 0), {1, 1, 1}}, true},
        // No face axis separates these two, only the cross product of two edges.
        {"crossedEdges", {{0.9f, 1.7f, 2.2f}, Quaternion::Euler(60, 30, 45), {1, 1, 1}}, false},
    };
    for (const Case& c : cases) {
        // Both orders are tried, since the answer must not depend on which box comes first.
        EXPECT_EQ(Overlap(a, c.b), c.overlaps) << c.name;
        EXPECT_EQ(Overlap(c.b, a), c.overlaps) << c.name;
    }
}

// Clips the segment against the box's three pairs of faces, keeping the part from t0 to t1 that is
// inside all of them. With a half extent of 1, going from x = -3 to x = 3 leaves t from 1/3 to
// 2/3.
bool SegmentMeetsBox(const OrientedBox& box, Vector3 from, Vector3 to) {
    Vector3 o = box.ToLocal(from), d = box.ToLocal(to) - o;
    float t0 = 0, t1 = 1;
    const float os[] = {o.x, o.y, o.z}, ds[] = {d.x, d.y, d.z};
    const float hs[] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        // Along this axis the segment does not move, so it is wholly inside or outside the pair of
        // faces, and dividing would blow up. This also makes a segment with equal ends work as a
        // test for a single point.
        if (std::fabs(ds[i]) < 1e-9f) {
            if (std::fabs(os[i]) > hs[i]) return false;
            continue;
        }
        // A negative direction swaps the entry and exit values, hence the min and max below.
        float a = (-hs[i] - os[i]) / ds[i], b = (hs[i] - os[i]) / ds[i];
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
    }
    return t0 <= t1;
}

/// Two boxes meet when an edge of one meets the other or one holds the other's centre.
bool BoxesMeetByEdges(const OrientedBox& a, const OrientedBox& b) {
    // Each axis has four parallel edges, picked by the two signs, which makes twelve per box. The
    // comma in the assignments below keeps lo and hi under the same condition.
    auto edgeHits = [](const OrientedBox& from, const OrientedBox& other) {
        for (int axis = 0; axis < 3; ++axis)
            for (float s1 : {-1.0f, 1.0f})
                for (float s2 : {-1.0f, 1.0f}) {
                    Vector3 h = from.halfExtents, lo, hi;
                    const float c1 = s1, c2 = s2;
                    if (axis == 0) lo = {-h.x, c1 * h.y, c2 * h.z}, hi = {h.x, c1 * h.y, c2 * h.z};
                    if (axis == 1) lo = {c1 * h.x, -h.y, c2 * h.z}, hi = {c1 * h.x, h.y, c2 * h.z};
                    if (axis == 2) lo = {c1 * h.x, c2 * h.y, -h.z}, hi = {c1 * h.x, c2 * h.y, h.z};
                    if (SegmentMeetsBox(other, from.ToWorld(lo), from.ToWorld(hi))) return true;
                }
        return false;
    };
    // Both directions are needed: when one box encloses the other, the outer edges miss the inner
    // box, but the inner edges lie within the outer one.
    return edgeHits(a, b) || edgeHits(b, a) || SegmentMeetsBox(a, b.center, b.center) ||
           SegmentMeetsBox(b, a.center, a.center);
}

TEST(BoxGeometry, OverlapAgreesWithEdgeClippingOnRandomPairs) {
    engine::RuntimeScope rt;
    engine::RandomSource rng(99);
    auto range = [&](float a, float b) { return rng.Range(a, b); };
    auto randomBox = [&] {
        return OrientedBox{
            {range(-2, 2), range(-2, 2), range(-2, 2)},
            Quaternion::Euler(range(-180, 180), range(-180, 180), range(-180, 180)).Normalized(),
            {range(0.1f, 1.5f), range(0.1f, 1.5f), range(0.1f, 1.5f)}};
    };
    int overlapping = 0;
    for (int n = 0; n < 3000; ++n) {
        OrientedBox a = randomBox(), b = randomBox();
        bool expected = BoxesMeetByEdges(a, b);
        // Near-touching pairs may go either way; shrinking and growing b must agree with the reference.
        OrientedBox smaller = b, larger = b;
        // Half extents are at most 1.5, so this moves each face by no more than 0.0015.
        smaller.halfExtents = b.halfExtents * 0.999f;
        larger.halfExtents = b.halfExtents * 1.001f;
        if (BoxesMeetByEdges(a, smaller) != BoxesMeetByEdges(a, larger)) continue;
        EXPECT_EQ(Overlap(a, b), expected) << "case " << n;
        overlapping += expected ? 1 : 0;
    }
    // Both answers must be common among the pairs, or one side of the check would hardly be
    // exercised.
    EXPECT_GT(overlapping, 300);
    EXPECT_LT(overlapping, 2700);
}

} // namespace
