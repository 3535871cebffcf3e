// A box collider: centre and size in the object's local space, so the box moves, turns and
// scales with the object's transform. The world box is a function of the local placements up
// the parent chain only, so it is recomputed only when one of them has changed.
#pragma once

#include "engine/Math.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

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

    /// Kept from the last call until this box or a transform on its parent chain changes.
    OrientedBox WorldBox() const override;

private:
    static constexpr std::uint64_t NotCached = ~std::uint64_t{0};
    /// One transform's local placement; all floats, so copies compare bit for bit.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    OrientedBox ComputeWorldBox() const;
    /// Whether the chain from this object's transform up to the root holds the placements the
    /// cached box was computed from.
    bool ChainAsCached() const;
    void RememberChain() const;
    mutable OrientedBox cachedBox_{{}, Quaternion::Identity(), {}};
    mutable std::uint64_t cachedEpoch_ = NotCached;
    mutable std::vector<Placement> cachedChain_; // from this object's transform to the root
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

} // namespace engine
