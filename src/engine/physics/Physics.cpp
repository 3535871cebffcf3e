/*
 * Answers sphere queries in two stages: a region around the whole movement picks candidates by
 * their bounds, then the exact box test decides. The single-hit cast is the multi-hit one with
 * room for one result, and casts and overlaps share one filter. The world refreshes stale boxes
 * before handing them out, so queries need no preparation by the caller.
 */
#include "engine/physics/Physics.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Reads the collider's game object, so the collider must not be destroyed; the world checks that
// before it calls this.
bool Physics::Queryable(const Collider& c, int layerMask) {
    return !c.isTrigger() && LayerMask::Contains(layerMask, c.gameObject().layer());
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, RaycastHit* hits,
                                int maxHits, float maxDistance, int layerMask) {
    if (!hits || maxHits <= 0) return 0;
    Vector3 dir = direction.Normalized();
    // A negative radius sweeps a point. The clamp comes before the region is built so that the
    // bounds and the exact test use the same radius.
    radius = std::max(radius, 0.0f);
    int count = 0;
    // With the default infinite maxDistance the region covers everything, so only a finite
    // distance lets the bounds skip colliders.
    const Bounds region = BoxGeometry::SweptBounds(origin, radius, dir, maxDistance);
    const auto queryable = [layerMask](const Collider& c) { return Queryable(c, layerMask); };
    PhysicsWorld::Current().ForEachLiveNear(
        region, queryable, [&](Collider& c, const OrientedBox& box, const Bounds&) {
            auto contact = BoxGeometry::SweepSphere(box, origin, radius, dir, maxDistance);
            // Colliders arrive in creation order and equal distances insert behind, which keeps
            // ties stable. With maxHits 2, distances 5, 3, 4 leave 3 and 4: the 5 is pushed out
            // and count stays 2.
            if (contact)
                count = InsertByDistance(hits, count, maxHits,
                                         {contact->point, contact->normal, contact->distance, &c});
        });
    return count;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask) {
    // With one slot a nearer hit replaces the earlier one, so the nearest remains; when nothing is
    // touched, hit is not written.
    return SphereCastNonAlloc(origin, radius, direction, &hit, 1, maxDistance, layerMask) == 1;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
    std::vector<Collider*> found;
    const Bounds region = BoxGeometry::SweptBounds(position, radius, Vector3::Zero(), 0.0f);
    const auto queryable = [layerMask](const Collider& c) { return Queryable(c, layerMask); };
    PhysicsWorld::Current().ForEachLiveNear(region, queryable,
                                            [&](Collider& c, const OrientedBox& box, const Bounds&) {
                                                // These are plain pointers and do not keep the
                                                // colliders alive after the query.
                                                if (BoxGeometry::OverlapsSphere(box, position, radius))
                                                    found.push_back(&c);
                                            });
    return found;
}

} // namespace engine
