// A box collider: centre and size in the object's local space, so the box moves, turns and
// scales with the object's transform.
#pragma once

#include "engine/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; }

    OrientedBox WorldBox() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

} // namespace engine
