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
    const Transform& t = transform();
    Vector3 scaled = Vector3::Scale(t.lossyScale(), size_) * 0.5f;
    Vector3 half{std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)};
    return {t.TransformPoint(center_), t.rotation(), half};
}

} // namespace engine
