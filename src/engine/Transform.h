// Position, rotation and scale of a GameObject, relative to its parent. World values are derived
// from the parent chain and kept until this transform or one above it changes. Every change of any
// transform on this thread moves ChangeEpoch() on, so values derived from several transforms may
// be cached until it moves again.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    /// Counts the changes of every transform on this thread.
    static std::uint64_t ChangeEpoch() { return changeEpoch_; }

    Vector3 position() const {
        if (worldStale_) UpdateWorld();
        return worldPosition_;
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const {
        if (worldStale_) UpdateWorld();
        return worldRotation_;
    }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// Product of the scales up the chain (exact without rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const {
        if (worldStale_) UpdateWorld();
        return worldScale_;
    }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world placement is kept, else the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The i-th child, or null when there is none.
    Transform* GetChild(int i) const {
        return i >= 0 && i < childCount() ? children_[static_cast<std::size_t>(i)] : nullptr;
    }
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by name, or null.
    Transform* Find(const std::string& childName) const;
    Transform* root();

private:
    friend class GameObject;
    friend struct Lifecycle;
    void DetachFromParent();
    void Changed() {
        ++changeEpoch_;
        if (!worldStale_) MarkWorldStale();
    }
    /// Marks the world values of this transform and of everything below it as stale. A stale
    /// transform has only stale ones below it, so the walk stops at one.
    void MarkWorldStale();
    /// Derives the world values from the parent's (brought up to date first) and the local ones.
    void UpdateWorld() const;
    static thread_local std::uint64_t changeEpoch_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable bool worldStale_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::One();
};

} // namespace engine
