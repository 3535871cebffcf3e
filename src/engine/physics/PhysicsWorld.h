// The colliders of one runtime and their trigger contacts. The world is made on first use (by
// the first collider) and checks contacts after every fixed step: for each pair of colliders on
// different objects, both active and enabled, at least one a trigger and at least one belonging
// to a body, every component of each object gets OnTriggerEnter(other collider) once when the
// two start to overlap, and again only after they have separated.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider;

class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();

    /// Adds a collider; returns its id (ids grow in the order colliders are made).
    std::uint64_t Register(Collider* collider);
    /// Calls fn for every active and enabled collider, in the order they were made.
    template <class Fn> void ForEachLive(Fn&& fn) {
        for (auto& ref : colliders_)
            if (Collider* c = ref.get(); c && IsLive(*c)) fn(*c);
    }
    /// Finds the contacts that began since the last check and reports them.
    void UpdateTriggerContacts();

private:
    using ContactKey = std::pair<std::uint64_t, std::uint64_t>;
    struct NewContact {
        Ref<Collider> a, b;
    };
    static bool IsLive(const Collider& c);
    void DropDead();
    std::vector<NewContact> FindContacts();
    static void Notify(Collider& receiver, Collider& other);

    std::vector<Ref<Collider>> colliders_;
    std::vector<ContactKey> contacts_; // sorted: the pairs overlapping at the last check
    std::uint64_t nextId_ = 1;
};

} // namespace engine
