// A routine wait that ends when a tween or sequence completes or is killed:
//   co_await engine::WaitForTween{handle};
// A tween that has already ended (or an empty handle) does not wait at all.
#pragma once

#include "engine/Routine.h"
#include "engine/tween/TweenHandle.h"

#include <memory>

namespace engine {

struct WaitForTween : WaitUntil {
    explicit WaitForTween(const TweenRef& tween) : core_(tween.core()) {}
    bool await_ready() const noexcept { return Ended(); }
    void await_suspend(Routine::Handle h) noexcept {
        // The awaiter stays in the routine's frame while the routine waits, so the condition
        // refers to it: a pointer fits in the condition without an allocation, where a copy of
        // the tween's shared pointer would not.
        condition = [this] { return Ended(); };
        WaitUntil::await_suspend(h);
    }

private:
    bool Ended() const noexcept { return !core_ || core_->killed; }
    std::shared_ptr<TweenCore> core_;
};

} // namespace engine
