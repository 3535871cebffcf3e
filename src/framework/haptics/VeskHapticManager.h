// Haptic pulses requested by the game. For now no device is driven: every request is kept in
// the runtime (Requests()) so that callers can be checked.
#pragma once

#include "framework/haptics/HapticTypes.h"

#include <vector>

namespace VeskGames::Haptic {

struct HapticRequest {
    HapticTypes type;
    bool defaultToRegularVibrate;
    bool operator==(const HapticRequest&) const = default;
};

class VeskHapticManager {
public:
    VeskHapticManager() = delete;

    static void Haptic(HapticTypes type, bool defaultToRegularVibrate = false);
    /// Every request of this runtime, oldest first.
    static const std::vector<HapticRequest>& Requests();
};

} // namespace VeskGames::Haptic
