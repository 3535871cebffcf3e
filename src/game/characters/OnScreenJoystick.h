// An on-screen stick whose axes, while it is held or still easing back to rest, replace the device
// axes of the input readings. The game itself does not read the axes; whoever drives the stick
// (a UI handler, a test) writes its state here.
#pragma once

#include "engine/Component.h"

namespace VeskGames {

class OnScreenJoystick : public engine::Component {
public:
    /// The stick is held.
    bool IsJoystickActive = false;
    /// The stick was let go and is easing back to its rest position.
    bool IsSmoothing = false;
    float Horizontal = 0.0f;
    float HorizontalRaw = 0.0f;
    float Vertical = 0.0f;
    float VerticalRaw = 0.0f;
};

} // namespace VeskGames
