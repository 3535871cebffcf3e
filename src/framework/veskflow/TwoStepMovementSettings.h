// The flight of one two-step icon: a spread away from the start in a random direction, then a
// move to the target. Each icon has its own copy.
#pragma once

#include "engine/Math.h"
#include "engine/tween/Easing.h"

namespace VeskGames::VeskFlow {

struct TwoStepMovementSettings {
    /// Seconds before the spread starts.
    float Delay = 0;
    float SpreadTime = 1;
    /// Shortest and longest spread distance, UI units.
    float SpreadMinSpeed = 25;
    float SpreadMaxSpeed = 100;
    /// Seconds of the move to the target.
    float MoveTime = 1;
    /// Spread direction (normalized when used).
    engine::Vector2 SpreadDirection{0, 0};
    engine::Ease SpreadEaseType = engine::Ease::InOutQuart;
    engine::Ease MoveEaseType = engine::Ease::InOutCubic;
};

} // namespace VeskGames::VeskFlow
