// The flight of one homing icon: it drifts sideways at first, the drift fading over a time, while
// it closes in on its target. Each icon has its own copy, since the drift decays during its flight.
#pragma once

#include "engine/Math.h"

namespace VeskGames::VeskFlow {

struct DistortedMovementSettings {
    /// Sideways drift direction (normalized when used).
    engine::Vector2 DistortionDirection{0, 0};
    /// Drift strength relative to the homing; decays to 0 during the flight.
    float DistortionMagnitude = 1;
    /// Seconds over which the drift decays; 0.1 or less keeps it for the whole flight.
    float DistortionFadeTime = 1;
    /// Top homing speed, UI units per second (of 60 steps).
    float Speed = 1000;
    /// Seconds before the icon shows up.
    float Delay = 0;
};

} // namespace VeskGames::VeskFlow
