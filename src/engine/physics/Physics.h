// Queries against the colliders of the current runtime. Only active and enabled, non-trigger
// colliders on a layer of the mask take part. Directions need not be of unit length; one shorter
// than 0.00001 sweeps nowhere and finds only what the sphere already overlaps.
//
// Hits come nearest first; equal distances keep the order the colliders were made in. A collider
// that already overlaps the sphere at the start is reported at distance 0 with the point of its
// surface nearest the sphere's centre and the normal out of it there (the way out of the overlap).
#pragma once

#include "engine/Math.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine {

namespace Physics {
inline constexpr int AllLayers = ~0;

/// Whether queries with the mask take the collider into account (its activity aside).
bool Queryable(const Collider& collider, int layerMask);

/// Sweeps a sphere from origin along direction for maxDistance and writes up to maxHits hits,
/// the nearest ones when more colliders are touched; returns how many were written.
int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, RaycastHit* hits, int maxHits,
                       float maxDistance = Mathf::Infinity, int layerMask = AllLayers);
/// The nearest hit of the same sweep; false when nothing is touched.
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance = Mathf::Infinity, int layerMask = AllLayers);
/// The colliders a sphere overlaps (touching does not count), in the order they were made.
std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers);
} // namespace Physics

} // namespace engine
