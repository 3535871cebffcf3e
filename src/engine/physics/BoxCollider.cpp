/*
 * Computes the collider's world box and caches it behind two checks. An unchanged transform epoch
 * returns the cached box at once; otherwise the placements up the parent chain are compared with
 * the remembered ones, and the box is recomputed only if they differ.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/Transform.h"

#include <cstring>

namespace engine {

namespace {

bool SameBits(const void* a, const void* b, std::size_t size) {
    // Bitwise, so 0.0 and -0.0 differ, which costs only a recomputation, while an unchanged NaN
    // still matches.
    return std::memcmp(a, b, size) == 0;
}

} // namespace

OrientedBox BoxCollider::WorldBox() const {
    const std::uint64_t epoch = Transform::ChangeEpoch();
    if (cachedEpoch_ == epoch) return cachedBox_;
    // Some transform changed: perhaps not one this box hangs from.
    if (cachedEpoch_ == NotCached || !ChainAsCached()) {
        cachedBox_ = ComputeWorldBox();
        RememberChain();
    }
    cachedEpoch_ = epoch;
    return cachedBox_;
}

bool BoxCollider::ChainAsCached() const {
    std::size_t i = 0;
    for (const Transform* t = &transform(); t; t = t->parent(), ++i) {
        const Placement now{t->localPosition(), t->localRotation(), t->localScale()};
        if (i >= cachedChain_.size() || !SameBits(&now, &cachedChain_[i], sizeof now)) return false;
    }
    // A chain that has become shorter matches in every step above, so the lengths must agree too.
    return i == cachedChain_.size();
}

void BoxCollider::RememberChain() const {
    cachedChain_.clear();
    for (const Transform* t = &transform(); t; t = t->parent())
        cachedChain_.push_back({t->localPosition(), t->localRotation(), t->localScale()});
}

OrientedBox BoxCollider::ComputeWorldBox() const {
    // Each of these walks the parent chain once; the centre is placed as TransformPoint does it.
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Quaternion rotation = t.rotation();
    const Vector3 centre = t.position() + rotation * Vector3::Scale(scale, center_);
    Vector3 scaled = Vector3::Scale(scale, size_) * 0.5f;
    // Mirroring must not give negative extents: scale -2 with size 3 yields -3, stored as 3.
    Vector3 half{std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)};
    return {centre, rotation, half};
}

} // namespace engine
