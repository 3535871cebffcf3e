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

public:
    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn)});
        slots_->push_back(slot);
        std::weak_ptr<Slots> weakSlots = slots_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakSlots, weakSlot] {
            auto s = weakSlot.lock();
            if (s) s->alive = false;
            if (auto list = weakSlots.lock()) {
                std::erase_if(*list, [&](const std::shared_ptr<Slot>& p) { return p == s; });
            }
        });
    }

    void Invoke(Args... args) const {
        if (slots_->empty()) return;
        Slots snapshot = *slots_;
        for (const auto& slot : snapshot)
            if (slot->alive) slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasSubscribers() const { return !slots_->empty(); }
    std::size_t SubscriberCount() const { return slots_->size(); }
    void Clear() {
        for (auto& s : *slots_)
            s->alive = false;
        slots_->clear();
    }

private:
    std::shared_ptr<Slots> slots_;
};

} // namespace engine
