// Places in the frame where engine subsystems (physics, tweens, rendering) plug in. A subsystem
// adds itself when it is created in a runtime; the frame loop runs the hooks of each phase in the
// order they were added.
#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class FramePhase {
    AfterFixedUpdate, // inside each fixed step, after the components' FixedUpdate (physics)
    AfterInput,       // after the touches are sampled, before the updates (UI presses and clicks)
    Tweens,           // after the late updates
    FrameEnd,         // after end-of-frame routines and deferred destruction
};

class FrameHooks {
public:
    void Add(FramePhase phase, std::function<void()> fn) {
        hooks_[static_cast<int>(phase)].push_back(std::move(fn));
    }
    void Run(FramePhase phase) {
        auto& list = hooks_[static_cast<int>(phase)];
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]();
    }

private:
    std::vector<std::function<void()>> hooks_[4];
};

} // namespace engine
