/*
 * Copies the world boxes of the queryable colliders, then sweeps spheres against that copy without
 * consulting the world again. Capture replaces the boxes and their bounds together; SphereCast
 * uses the bounds to discard boxes before the exact sweep and collects the contacts with
 * InsertByDistance.
 */
#include "engine/physics/CastTargets.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>

namespace engine {

void CastTargets::Capture(int layerMask) {
    boxes_.clear();
    const auto queryable = [layerMask](const Collider& c) { return Physics::Queryable(c, layerMask); };
    // The region is unlimited because later casts may start anywhere and go in any direction.
    PhysicsWorld::Current().ForEachLiveNear(BoxGeometry::BoundsDetail::Everything(), queryable,
                                            [&](Collider&, const OrientedBox& box, const Bounds& bounds) {
                                                boxes_.push_back({box, bounds});
                                            });
}

int CastTargets::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hits, int maxHits,
                            float maxDistance) const {
    if (!hits || maxHits <= 0) return 0;
    // With a unit direction, distances along the sweep are in world units and comparable with
    // maxDistance.
    const Vector3 dir = direction.Normalized();
    radius = std::max(radius, 0.0f);
    // Encloses the whole sweep, so one region serves for every box.
    const Bounds region = BoxGeometry::SweptBounds(origin, radius, dir, maxDistance);
    int count = 0;
    for (const Target& t : boxes_) {
        if (!BoxGeometry::MayOverlap(t.bounds, region)) continue;
        if (auto contact = BoxGeometry::SweepSphere(t.box, origin, radius, dir, maxDistance))
            count =
                InsertByDistance(hits, count, maxHits, {contact->point, contact->normal, contact->distance});
    }
    return count;
}

bool CastTargets::operator==(const CastTargets& other) const {
    // Boxes decide every answer and bounds follow from them; both are plain floats.
    return boxes_.size() == other.boxes_.size() &&
           std::equal(boxes_.begin(), boxes_.end(), other.boxes_.begin(),
                      [](const Target& a, const Target& b) {
                          // Comparing bits makes 0.0 and -0.0 unequal, so a doubtful case counts
                          // as a change.
                          return std::memcmp(&a.box, &b.box, sizeof a.box) == 0;
                      });
}

} // namespace engine
