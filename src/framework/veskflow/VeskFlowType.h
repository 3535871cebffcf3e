// How the icons of a currency flow fly to the counter.
#pragma once

namespace VeskGames::VeskFlow {

enum class VeskFlowType {
    /// Homing flight with a sideways drift that fades out.
    Distorted = 0,
    /// A spread burst around the start, then a tween to the target.
    TwoStep = 1,
};

} // namespace VeskGames::VeskFlow
