// A physics body. Bodies are kinematic: code places them and nothing pushes them. A collider
// reports trigger contacts only when it or the collider it touches belongs to a body.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody final : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on) { isKinematic_ = on; }

    /// The body's world position and rotation (those of its transform).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Places the body at once; trigger contacts are checked after the next fixed step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

private:
    bool isKinematic_ = true;
};

} // namespace engine
