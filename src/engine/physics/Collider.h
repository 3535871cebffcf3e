// Base of the collision shapes. A collider joins its runtime's physics world when it is made and
// leaves it when destroyed; it takes part in queries and contacts while it is active and enabled.
// A trigger collider is skipped by queries and only reports the contacts it starts.
#pragma once

#include "engine/Component.h"
#include "engine/physics/OrientedBox.h"

#include <cstdint>

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    Collider();

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on) { isTrigger_ = on; }
    /// The body on this object or the nearest ancestor, or null.
    Rigidbody* attachedRigidbody() const;
    /// The collider's shape in world space, following its transform. It changes only when a
    /// transform changes (Transform::ChangeEpoch()) or ShapeEpoch() moves.
    virtual OrientedBox WorldBox() const = 0;
    /// Counts the shape changes of every collider on this thread, so world boxes may be cached
    /// until it or Transform::ChangeEpoch() moves.
    static std::uint64_t ShapeEpoch() { return shapeEpoch_; }
    /// Order of joining the physics world; contacts and queries go through colliders in this order.
    std::uint64_t physicsId() const { return physicsId_; }

protected:
    /// To be called by a collider whenever its shape changes other than through a transform.
    static void ShapeChanged() { ++shapeEpoch_; }

private:
    static thread_local std::uint64_t shapeEpoch_;
    bool isTrigger_ = false;
    std::uint64_t physicsId_ = 0;
};

} // namespace engine
