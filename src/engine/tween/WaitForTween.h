// A routine wait that ends when a tween or sequence completes or is killed:
//   co_await engine::WaitForTween{handle};
// A tween that has already ended (or an empty handle) does not wait at all.
#pragma once

#include "engine/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

struct WaitForTween : WaitUntil {
    explicit WaitForTween(const TweenRef& tween)
        : WaitUntil{[core = tween.core()] { return !core || core->killed; }} {}
    bool await_ready() const noexcept { return condition(); }
};

} // namespace engine
