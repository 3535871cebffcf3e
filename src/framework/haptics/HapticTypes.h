// Kinds of haptic pulse game events ask for.
#pragma once

namespace VeskGames::Haptic {

enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

} // namespace VeskGames::Haptic
