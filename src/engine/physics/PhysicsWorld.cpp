#include "engine/physics/PhysicsWorld.h"

#include "engine/Component.h"
#include "engine/FrameHooks.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"

#include <algorithm>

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
    colliders_.emplace_back(collider);
    return nextId_++;
}

bool PhysicsWorld::IsLive(const Collider& c) {
    return c.isActiveAndEnabled();
}

void PhysicsWorld::DropDead() {
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r.get(); });
}

std::vector<PhysicsWorld::NewContact> PhysicsWorld::FindContacts() {
    struct Entry {
        Collider* collider;
        OrientedBox box;
        bool hasBody;
    };
    std::vector<Entry> live;
    ForEachLive([&](Collider& c) { live.push_back({&c, c.WorldBox(), c.attachedRigidbody() != nullptr}); });
    std::vector<ContactKey> now;
    std::vector<NewContact> began;
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            const Entry& a = live[i];
            const Entry& b = live[j];
            if (!(a.collider->isTrigger() || b.collider->isTrigger()) || !(a.hasBody || b.hasBody)) continue;
            if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
            if (!BoxGeometry::Overlap(a.box, b.box)) continue;
            ContactKey key{a.collider->physicsId(), b.collider->physicsId()};
            now.push_back(key);
            if (!std::binary_search(contacts_.begin(), contacts_.end(), key))
                began.push_back({a.collider, b.collider});
        }
    }
    contacts_ = std::move(now); // built in id order, hence sorted
    return began;
}

void PhysicsWorld::Notify(Collider& receiver, Collider& other) {
    std::vector<Ref<Component>> components;
    for (auto& c : receiver.gameObject().components())
        components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (c && !other.IsDestroyed()) c->OnTriggerEnter(other);
    }
}

void PhysicsWorld::UpdateTriggerContacts() {
    DropDead();
    for (NewContact& contact : FindContacts()) {
        if (contact.a && contact.b) Notify(*contact.a, *contact.b);
        if (contact.a && contact.b) Notify(*contact.b, *contact.a);
    }
}

} // namespace engine
