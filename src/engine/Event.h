// Multicast events. Subscribe() returns a Subscription that unsubscribes when it is destroyed, so a
// component that keeps its subscriptions as members can never be called after its death.
// Raising an event with no subscribers does nothing. Handlers added while an event is being raised
// are not called by that raise; handlers removed during it are skipped.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Owns one registration; moving transfers it, destruction or Reset() removes it.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::exchange(o.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <class... Args> class Event {
    struct Slot {
        std::function<void(Args...)> fn;
        bool alive = true;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    // Kept apart from the event so that a handler may destroy the event while it is raised.
    struct Registry {
        Slots slots;
        Slots raising; // what the outermost raise calls, kept so that raises allocate nothing
        bool isRaising = false;
    };

public:
    Event() : registry_(std::make_shared<Registry>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn)});
        registry_->slots.push_back(slot);
        // The raise's copy gets room now, so that raising allocates nothing; not while a raise
        // walks it.
        if (!registry_->isRaising) registry_->raising.reserve(registry_->slots.size());
        std::weak_ptr<Registry> weakRegistry = registry_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakRegistry, weakSlot] {
            auto s = weakSlot.lock();
            if (s) s->alive = false;
            if (auto registry = weakRegistry.lock()) {
                std::erase_if(registry->slots, [&](const std::shared_ptr<Slot>& p) { return p == s; });
            }
        });
    }

    void Invoke(Args... args) const {
        if (registry_->slots.empty()) return;
        const std::shared_ptr<Registry> registry = registry_;
        if (registry->isRaising) { // raised again from one of its handlers
            const Slots snapshot = registry->slots;
            for (const auto& slot : snapshot)
                if (slot->alive) slot->fn(args...);
            return;
        }
        registry->isRaising = true;
        registry->raising = registry->slots;
        for (const auto& slot : registry->raising)
            if (slot->alive) slot->fn(args...);
        registry->raising.clear();
        registry->isRaising = false;
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasSubscribers() const { return !registry_->slots.empty(); }
    std::size_t SubscriberCount() const { return registry_->slots.size(); }
    void Clear() {
        for (auto& s : registry_->slots)
            s->alive = false;
        registry_->slots.clear();
    }

private:
    std::shared_ptr<Registry> registry_;
};

} // namespace engine
