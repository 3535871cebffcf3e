#include "engine/physics/PhysicsWorld.h"

#include "engine/Component.h"
#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cstring>

namespace engine {
PhysicsWorld::PhysicsWorld() {
    // Looks the world up on each call, so the hook never outlives what it points at.
    Runtime::Current().Get<FrameHooks>().Add(FramePhase::AfterFixedUpdate, [] {
        if (auto* world = Runtime::Current().Find<PhysicsWorld>()) world->UpdateTriggerContacts();
    });
}

PhysicsWorld& PhysicsWorld::Current() {
    return Runtime::Current().Get<PhysicsWorld>();
}

std::uint64_t PhysicsWorld::Register(Collider* collider) {
    // The box is computed at the next query: the collider is still being made.
    colliders_.push_back({collider, collider->AliveToken(), {{}, Quaternion::Identity(), {}}, {}, false});
    boxesStale_ = true;
    // Room for as many contacts as twice the colliders, so that contact checks in play seldom
    // grow their lists.
    live_.reserve(colliders_.size());
    for (auto* keys : {&contacts_, &nowTouching_})
        keys->reserve(2 * colliders_.size());
    began_.reserve(2 * colliders_.size());
    return nextId_++;
}

void PhysicsWorld::RecomputeBoxes() {
    for (Entry& e : colliders_) {
        if (!*e.alive) continue;
        const OrientedBox box = e.collider->WorldBox();
        if (!e.placed || std::memcmp(&box, &e.box, sizeof box) != 0) {
            e.box = box;
            e.bounds = BoxGeometry::BoundsOf(box);
            e.placed = true;
        }
    }
    boxesStale_ = false;
    boxesTransformEpoch_ = Transform::ChangeEpoch();
    boxesShapeEpoch_ = Collider::ShapeEpoch();
}

void PhysicsWorld::DropDead() {
    std::erase_if(colliders_, [](const Entry& e) { return !*e.alive; });
}

bool PhysicsWorld::HasBody(LiveEntry& e) {
    if (e.hasBody < 0) e.hasBody = e.entry->collider->attachedRigidbody() != nullptr ? 1 : 0;
    return e.hasBody == 1;
}

std::vector<PhysicsWorld::NewContact> PhysicsWorld::FindContacts() {
    RefreshBoxes();
    live_.clear();
    for (Entry& e : colliders_)
        if (IsLive(e)) live_.push_back({&e, -1});
    nowTouching_.clear();
    std::vector<NewContact> began = std::move(began_);
    began.clear();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        for (std::size_t j = i + 1; j < live_.size(); ++j) {
            const Entry& a = *live_[i].entry;
            const Entry& b = *live_[j].entry;
            if (!(a.collider->isTrigger() || b.collider->isTrigger())) continue;
            if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
            if (!BoxGeometry::MayOverlap(a.bounds, b.bounds)) continue;
            if (!(HasBody(live_[i]) || HasBody(live_[j]))) continue;
            if (!BoxGeometry::Overlap(a.box, b.box)) continue;
            ContactKey key{a.collider->physicsId(), b.collider->physicsId()};
            nowTouching_.push_back(key);
            if (!std::binary_search(contacts_.begin(), contacts_.end(), key))
                began.push_back({a.collider, b.collider});
        }
    }
    contacts_.swap(nowTouching_); // built in id order, hence sorted
    return began;
}

// The lists are taken from members and handed back after use, so that steps allocate nothing once
// warm while a handler that starts another check still gets lists of its own.
void PhysicsWorld::Notify(Collider& receiver, Collider& other) {
    std::vector<Ref<Component>> components = std::move(notified_);
    components.clear();
    for (auto& c : receiver.gameObject().components())
        components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (c && !other.IsDestroyed()) c->OnTriggerEnter(other);
    }
    components.clear();
    notified_ = std::move(components);
}

void PhysicsWorld::UpdateTriggerContacts() {
    DropDead();
    std::vector<NewContact> began = FindContacts();
    for (NewContact& contact : began) {
        if (contact.a && contact.b) Notify(*contact.a, *contact.b);
        if (contact.a && contact.b) Notify(*contact.b, *contact.a);
    }
    began.clear();
    began_ = std::move(began);
}

} // namespace engine
