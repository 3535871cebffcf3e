// Haptic pulses: the player's on/off switch, the game's entry point Haptic(type), and the
// vibration primitives (timed pulse, one-shot effect with amplitude, waveform, cancel) with the
// three fixed waveforms for success, warning and failure. The device is driven through the
// runtime's HapticsBackend. The switch lives in the preference "iOSHapticFeedbackDisabled", whose
// stored value means enabled (1, also when absent) or disabled (0).
#pragma once

#include "engine/RecentLog.h"
#include "framework/haptics/HapticTypes.h"
#include "framework/haptics/HapticsBackend.h"

#include <cstdint>
#include <memory>
#include <string>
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

    static constexpr const char* PrefsKey = "iOSHapticFeedbackDisabled";
    static constexpr std::int64_t LightDuration = 20;
    static constexpr std::int64_t MediumDuration = 35;
    static constexpr std::int64_t HeavyDuration = 50;
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumAmplitude = 100;
    static constexpr int HeavyAmplitude = 200;
    /// The last API level whose pulses take no amplitude and build no effects.
    static constexpr int LegacyApiLevel = 25;

    static const HapticPattern& SuccessPattern();
    static const HapticPattern& WarningPattern();
    static const HapticPattern& FailurePattern();
    /// The pulse the feedback of a kind plays; empty for None.
    static const HapticPattern& PatternOf(HapticTypes type);

    /// Read from the preference once per runtime, then cached.
    static bool IsDisabled();
    /// Caches the switch and stores it at once.
    static void SetIsDisabled(bool disabled);

    static constexpr bool Android() {
#ifdef __ANDROID__
        return true;
#else
        return false;
#endif
    }
    static constexpr bool iOS() {
        return false;
    }

    /// The game's entry point: nothing when haptics are off or defaultToRegularVibrate is set,
    /// else the feedback pulse of the type. No rate limit: every call stands alone.
    static void Haptic(HapticTypes type, bool defaultToRegularVibrate = false);
    /// The latest Haptic calls of this runtime, oldest first, whether they pulsed or not;
    /// Total() counts every call.
    static const engine::RecentLog<HapticRequest>& Requests();

    /// One timed pulse of MediumDuration.
    static void Vibrate();
    static void AndroidVibrate(std::int64_t milliseconds);
    /// Up to the legacy API level a plain pulse (amplitude ignored), above it a one-shot effect.
    static void AndroidVibrate(std::int64_t milliseconds, int amplitude);
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat);
    /// Up to the legacy API level the amplitudes are dropped.
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                               int repeat);
    static void AndroidCancelVibrations();
    /// The API level read from the operating system's description (3 characters after its first
    /// "-"), cached; 0, with a warning, when there is no number there.
    static int AndroidSDKVersion();

    /// The feedback pulse of a type through the backend.
    static void iOSTriggerHaptics(HapticTypes type);
    static bool HapticsSupported();
    static std::string iOSSDKVersion() {
        return {};
    }

    static HapticsBackend& Backend();
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);
};

} // namespace VeskGames::Haptic
