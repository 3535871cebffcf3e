// Base of the components that bring a screen in and out. Each starts its animation after the
// given delay and returns the time, counted from the call, at which its animation ends; an
// instant call sets the end state at once and returns 0.
#pragma once

#include "engine/Component.h"

namespace VeskGames::UIFadeComponents {

class UIFadeBase : public engine::Component {
public:
    virtual float Appear(float initialDelay, bool isInstant) = 0;
    virtual float Disappear(float initialDelay, bool isInstant) = 0;
};

} // namespace VeskGames::UIFadeComponents
