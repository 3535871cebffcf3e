// The colliders of one runtime and their trigger contacts. The world is made on first use (by
// the first collider) and checks contacts after every fixed step: for each pair of colliders on
// different objects, both active and enabled, at least one a trigger and at least one belonging
// to a body, every component of each object gets OnTriggerEnter(other collider) once when the
// two start to overlap, and again only after they have separated.
//
// The world keeps every collider's world box and its bounds until a transform or a collider's
// shape changes, so the many queries of one step skip far-away colliders for the price of a
// bounds test.
#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OrientedBox.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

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
        for (Entry& e : colliders_)
            if (IsLive(e)) fn(*e.collider);
    }
    /// Calls fn(collider, its world box, the box's bounds) for every active and enabled collider
    /// whose bounds meet region and that accept(collider) takes, in the order they were made.
    /// accept sees only colliders that are not destroyed and goes first, so it should be the
    /// cheaper test. Neither may add colliders.
    template <class Accept, class Fn> void ForEachLiveNear(const Bounds& region, Accept&& accept, Fn&& fn) {
        RefreshBoxes();
        for (Entry& e : colliders_)
            if (BoxGeometry::MayOverlap(e.bounds, region) && *e.alive && accept(*e.collider) &&
                e.collider->isActiveAndEnabled())
                fn(*e.collider, e.box, e.bounds);
    }
    /// Finds the contacts that began since the last check and reports them.
    void UpdateTriggerContacts();

private:
    using ContactKey = std::pair<std::uint64_t, std::uint64_t>;
    struct NewContact {
        Ref<Collider> a, b;
    };
    struct Entry {
        Collider* collider;
        std::shared_ptr<bool> alive; // the collider's own token: false once it is destroyed
        OrientedBox box;
        Bounds bounds;
        bool placed; // box and bounds have been computed
    };
    /// A live collider during one contact check.
    struct LiveEntry {
        Entry* entry;
        signed char hasBody; // -1 until asked
    };
    static bool IsLive(const Entry& e) { return *e.alive && e.collider->isActiveAndEnabled(); }
    static bool HasBody(LiveEntry& e);
    /// Recomputes the boxes and bounds when a transform or a shape changed since the last time.
    void RefreshBoxes() {
        if (boxesStale_ || Transform::ChangeEpoch() != boxesTransformEpoch_ ||
            Collider::ShapeEpoch() != boxesShapeEpoch_)
            RecomputeBoxes();
    }
    void RecomputeBoxes();
    void DropDead();
    std::vector<NewContact> FindContacts();
    void Notify(Collider& receiver, Collider& other);

    std::vector<Entry> colliders_;
    bool boxesStale_ = true;
    std::uint64_t boxesTransformEpoch_ = 0;
    std::uint64_t boxesShapeEpoch_ = 0;
    std::vector<LiveEntry> live_;         // reused by each contact check
    std::vector<ContactKey> contacts_;    // sorted: the pairs overlapping at the last check
    std::vector<ContactKey> nowTouching_; // reused by each contact check
    // Reused by each contact check: the contacts found begun, the components told of one.
    std::vector<NewContact> began_;
    std::vector<Ref<Component>> notified_;
    std::uint64_t nextId_ = 1;
};

} // namespace engine
