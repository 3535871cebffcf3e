// The boxes a query with a layer mask can touch, copied at one moment. Sphere casts against the
// copy answer exactly as Physics::SphereCastNonAlloc answered then (the hits name no collider),
// and two equal copies answer every cast alike, so a caller can keep results while its copy
// stays equal to the world's and compute them later from the copy.
#pragma once

#include "engine/Math.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine {

class CastTargets {
public:
    /// Replaces the copy with the current runtime's active, enabled colliders for the mask.
    void Capture(int layerMask);
    /// SphereCastNonAlloc against the copy; hits carry no collider.
    int SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hits, int maxHits,
                   float maxDistance) const;
    /// The same boxes in the same order, bit for bit.
    bool operator==(const CastTargets& other) const;

private:
    struct Target {
        OrientedBox box;
        Bounds bounds;
    };
    std::vector<Target> boxes_;
};

} // namespace engine
