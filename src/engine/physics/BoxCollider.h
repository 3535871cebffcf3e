// A box collider: centre and size in the object's local space, so the box moves, turns and
// scales with the object's transform.
#pragma once

#include "engine/Math.h"
#include "engine/physics/Collider.h"

#include <cstdint>

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) {
        center_ = c;
        cachedEpoch_ = NotCached;
        ShapeChanged();
    }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) {
        size_ = s;
        cachedEpoch_ = NotCached;
        ShapeChanged();
    }

    /// Kept from the last call until a transform or this box changes.
    OrientedBox WorldBox() const override;

private:
    static constexpr std::uint64_t NotCached = ~std::uint64_t{0};
    OrientedBox ComputeWorldBox() const;
    mutable OrientedBox cachedBox_{{}, Quaternion::Identity(), {}};
    mutable std::uint64_t cachedEpoch_ = NotCached;
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

} // namespace engine
