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

} // namespace engine
