// The loading overlay: a screen that covers everything while a scene is (re)loaded. It covers the
// screen from its first frame; Appear / Disappear play its fades and then call back.
#pragma once

#include "ui/BaseUIHandler.h"

#include <functional>

namespace VeskGames::StandardScreens {

class LoadingUIHandler : public BaseUIHandler {
public:
    using Callback = std::function<void()>;
    using BaseUIHandler::Appear;
    using BaseUIHandler::Disappear;

    /// Fades the overlay in; onComplete (may be empty) runs once it covers the screen.
    void Appear(Callback onComplete);
    /// Fades the overlay out; onComplete (may be empty) runs once it is gone.
    void Disappear(Callback onComplete);

    void Start() override;

private:
    /// Calls onComplete after seconds. A timed call, not a routine of the overlay: the overlay
    /// switches itself off at the end of its exit, which would stop a routine of its own.
    void CallAfter(float seconds, Callback onComplete);

    bool transitionAsked = false;
};

} // namespace VeskGames::StandardScreens
