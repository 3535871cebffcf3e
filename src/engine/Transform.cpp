/*
 * Stores placement relative to the parent and derives world values lazily. Setters turn a world
 * value into a local one through the parent, then call Changed(), which moves the epoch on and
 * marks the subtree stale; the next read of a world value runs UpdateWorld. Re-parenting also
 * keeps the child lists, the owning scene and the activity state in step.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"

#include <algorithm>

namespace engine {

thread_local std::uint64_t Transform::changeEpoch_ = 0;

// Stopping at stale children relies on UpdateWorld refreshing the parents first: no transform is
// brought up to date while one above it stays stale.
void Transform::MarkWorldStale() {
    worldStale_ = true;
    for (Transform* child : children_)
        if (!child->worldStale_) child->MarkWorldStale();
}

// The same arithmetic as walking the chain on every read: the position through the parent's
// TransformPoint, the rotation as parent times local, and the scale multiplied up the chain from
// this transform's own.
void Transform::UpdateWorld() const {
    if (parent_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    }
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    worldScale_ = s;
    worldStale_ = false;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse goes on the left; normalising
    // keeps rounding errors from building up over repeated calls.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q;
    Changed();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. With position x 10,
// scale 2 and no rotation, world x 16 becomes 6 and then 3. An axis with scale 0 yields 0 instead
// of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 v = rotation().Inverse() * (world - position());
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 d = worldTarget - position();
    // A target at this very position gives no direction, so the rotation is kept.
    if (d.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(d, up));
}

// Leaves the local values untouched, so they now count as world values; SetParent restores the
// placement itself when asked to.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Changed();
    gameObject().RefreshHierarchyActivity();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this || gameObject().IsBeingDestroyed()) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    bool wasActive = gameObject().activeInHierarchy();
    // World values have to be read before detaching, while they still come from the old parent.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    // Must be stale before joining the new parent's children: if that parent is stale already, its
    // next change would not walk down to a child still holding old world values.
    Changed();
    if (newParent) {
        newParent->children_.push_back(this);
        Scene* scene = newParent->gameObject().scene();
        if (scene != gameObject().scene()) gameObject().MoveToScene(scene);
    }
    gameObject().RefreshHierarchyActivity();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // Picks the local scale that gives back the old world scale: 2 under a parent of scale 4
        // becomes 0.5, and an axis where the parent has 0 becomes 0.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        Changed();
    }
    bool isActive = gameObject().activeInHierarchy();
    // Compares only the states before and after the whole move, so going from one inactive parent
    // to another reports nothing here. It comes last so that whatever reacts sees the final
    // placement.
    if (isActive != wasActive) Lifecycle::HierarchyActivityChanged(&gameObject(), isActive);
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

} // namespace engine
