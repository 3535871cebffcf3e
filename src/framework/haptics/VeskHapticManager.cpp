#include "framework/haptics/VeskHapticManager.h"

#include "engine/Runtime.h"

namespace VeskGames::Haptic {
namespace {
struct HapticState {
    std::vector<HapticRequest> requests;
};

HapticState& State() {
    return engine::Runtime::Current().Get<HapticState>();
}
} // namespace

void VeskHapticManager::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
    State().requests.push_back({type, defaultToRegularVibrate});
}

const std::vector<HapticRequest>& VeskHapticManager::Requests() {
    return State().requests;
}

} // namespace VeskGames::Haptic
