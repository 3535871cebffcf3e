// One result of a sweep query.
#pragma once

#include "engine/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point;      // contact point on the collider's surface
    Vector3 normal;     // surface normal at the contact, pointing out of the collider
    float distance = 0; // how far the sphere travelled before touching
    Collider* collider = nullptr;
};

/// Inserts hit into the distance-sorted hits[0..count) after any of equal distance, keeping at
/// most maxHits; returns the new count.
inline int InsertByDistance(RaycastHit* hits, int count, int maxHits, const RaycastHit& hit) {
    int pos = count;
    while (pos > 0 && hits[pos - 1].distance > hit.distance)
        --pos;
    if (pos >= maxHits) return count;
    int last = count < maxHits - 1 ? count : maxHits - 1;
    for (int i = last; i > pos; --i)
        hits[i] = hits[i - 1];
    hits[pos] = hit;
    return count + 1 < maxHits ? count + 1 : maxHits;
}

} // namespace engine
