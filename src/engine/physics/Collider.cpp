/*
 * Registers each new collider with the current physics world, which supplies its id, and finds its
 * body by walking up the parents from its own object.
 */
#include "engine/physics/Collider.h"

#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

thread_local std::uint64_t Collider::shapeEpoch_ = 0;

Collider::Collider() : physicsId_(PhysicsWorld::Current().Register(this)) {}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

} // namespace engine
