#include "engine/physics/BoxCollider.h"

#include "engine/Transform.h"

namespace engine {

OrientedBox BoxCollider::WorldBox() const {
    const std::uint64_t epoch = Transform::ChangeEpoch();
    if (cachedEpoch_ != epoch) {
        cachedBox_ = ComputeWorldBox();
        cachedEpoch_ = epoch;
    }
    return cachedBox_;
}

OrientedBox BoxCollider::ComputeWorldBox() const {
    // Each of these walks the parent chain once; the centre is placed as TransformPoint does it.
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Quaternion rotation = t.rotation();
    const Vector3 centre = t.position() + rotation * Vector3::Scale(scale, center_);
    Vector3 scaled = Vector3::Scale(scale, size_) * 0.5f;
    Vector3 half{std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)};
    return {centre, rotation, half};
}

} // namespace engine
