// What a tween animates, for kill / pause / complete by target and for the destroyed-target check.
#pragma once

#include "engine/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// A target pointer; for scene objects it also watches the object's life, so a tween of a
/// destroyed object is killed instead of touching it.
struct TweenTarget {
    const void* ptr = nullptr;
    std::weak_ptr<bool> alive;
    bool watched = false;

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    template <class T> TweenTarget(const T* p) : ptr(p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (p) {
                alive = p->AliveToken();
                watched = true;
            }
        }
    }
    bool IsDead() const {
        if (!watched) return false;
        auto a = alive.lock();
        return !a || !*a;
    }
};

} // namespace engine
