/*
 * Routes haptic calls from the game to the current backend, with the changing state held per
 * runtime in one HapticState. A feedback request is logged, checked against the on/off switch,
 * mapped to a fixed waveform and played. The vibration primitives bypass that switch and choose
 * between plain pulses and effects by the API level, which is parsed from the backend's
 * description on first need and kept until the backend is replaced.
 */
#include "framework/haptics/VeskHapticManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/haptics/DesktopHapticsBackend.h"

#include <charconv>

namespace VeskGames::Haptic {
namespace {
using M = VeskHapticManager;

struct HapticState {
    // The log's slots are made with the state, so that a request during play allocates nothing.
    HapticState() {
        requests.Ready([](HapticRequest&) {});
    }
    std::unique_ptr<HapticsBackend> backend = std::make_unique<DesktopHapticsBackend>();
    engine::RecentLog<HapticRequest> requests;
    // -1 means not read yet; AndroidSDKVersion stores 0 when no level is found, so a failed parse
    // is not repeated.
    int sdkVersion = -1;
    bool isDisabledLoaded = false;
    bool isDisabled = false;
};

HapticState& State() {
    return engine::Runtime::Current().Get<HapticState>();
}

/// The API level from the text after the first "-": blanks around it allowed.
std::optional<int> ParseApiLevel(const std::string& description) {
    auto dash = description.find('-');
    if (dash == std::string::npos) return std::nullopt;
    // "Desktop API-26" yields "26". A dash at the very end yields an empty text, since substr
    // accepts a start equal to the size.
    std::string digits = description.substr(dash + 1, 3);
    auto b = digits.find_first_not_of(' ');
    auto e = digits.find_last_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    digits = digits.substr(b, e - b + 1);
    int level = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number must fill the whole trimmed text: "31 " passes as 31, while "5.1" stops at the
    // dot and is rejected.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return level;
}

bool UsesEffects() {
    // Level 26 uses effects; 25, and the 0 stored for an unreadable level, take the legacy path.
    return M::AndroidSDKVersion() > M::LegacyApiLevel;
}
} // namespace

const HapticPattern& VeskHapticManager::SuccessPattern() {
    static const HapticPattern p{{0, LightDuration, LightDuration, HeavyDuration},
                                 {0, LightAmplitude, 0, HeavyAmplitude}};
    return p;
}

const HapticPattern& VeskHapticManager::WarningPattern() {
    static const HapticPattern p{{0, HeavyDuration, LightDuration, MediumDuration},
                                 {0, HeavyAmplitude, 0, MediumAmplitude}};
    return p;
}

const HapticPattern& VeskHapticManager::FailurePattern() {
    // Pauses of 20 ms separate pulses of 35, 35, 50 and 20 ms, 200 ms in all. Each amplitude
    // belongs to the timing at the same index, so the two lists must stay equally long.
    static const HapticPattern p{
        {0, MediumDuration, LightDuration, MediumDuration, LightDuration, HeavyDuration, LightDuration,
         LightDuration},
        {0, MediumAmplitude, 0, MediumAmplitude, 0, HeavyAmplitude, 0, LightAmplitude}};
    return p;
}

const HapticPattern& VeskHapticManager::PatternOf(HapticTypes type) {
    // Made once: a pulse plays on every bounce, catch and throw.
    static const HapticPattern light{{0, LightDuration}, {0, LightAmplitude}};
    static const HapticPattern medium{{0, MediumDuration}, {0, MediumAmplitude}};
    static const HapticPattern heavy{{0, HeavyDuration}, {0, HeavyAmplitude}};
    static const HapticPattern none;
    switch (type) {
    case HapticTypes::Success:
        return SuccessPattern();
    case HapticTypes::Warning:
        return WarningPattern();
    case HapticTypes::Failure:
        return FailurePattern();
    case HapticTypes::Selection:
    case HapticTypes::LightImpact:
        return light;
    case HapticTypes::MediumImpact:
        return medium;
    case HapticTypes::HeavyImpact:
        return heavy;
    case HapticTypes::None:
        // None, like a value outside the enum, ends at the empty pattern.
        break;
    }
    return none;
}

bool VeskHapticManager::IsDisabled() {
    HapticState& s = State();
    if (!s.isDisabledLoaded) {
        // Any stored value other than 0 leaves haptics on, and so does a missing one, through the
        // default of 1.
        s.isDisabled = engine::PlayerPrefs::GetInt(PrefsKey, 1) == 0;
        s.isDisabledLoaded = true;
    }
    return s.isDisabled;
}

void VeskHapticManager::SetIsDisabled(bool disabled) {
    HapticState& s = State();
    s.isDisabled = disabled;
    s.isDisabledLoaded = true;
    engine::PlayerPrefs::SetInt(PrefsKey, disabled ? 0 : 1);
}

void VeskHapticManager::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
    // Must come before the return below, or requests made while haptics are off would be missing
    // from the log.
    State().requests.Add({type, defaultToRegularVibrate});
    if (IsDisabled() || defaultToRegularVibrate) return;
    iOSTriggerHaptics(type);
}

const engine::RecentLog<HapticRequest>& VeskHapticManager::Requests() {
    return State().requests;
}

void VeskHapticManager::iOSTriggerHaptics(HapticTypes type) {
    if (type == HapticTypes::None) return;
    Backend().Play(type, PatternOf(type));
}

bool VeskHapticManager::HapticsSupported() {
    return Backend().HapticsSupported();
}

void VeskHapticManager::Vibrate() {
    AndroidVibrate(MediumDuration);
}

void VeskHapticManager::AndroidVibrate(std::int64_t milliseconds) {
    Backend().Vibrate(milliseconds);
}

void VeskHapticManager::AndroidVibrate(std::int64_t milliseconds, int amplitude) {
    // On the legacy path a backend without effects is still asked to pulse; above that level the
    // call does nothing for it.
    if (!UsesEffects()) return Backend().Vibrate(milliseconds);
    if (Backend().SupportsEffects()) Backend().VibrateOneShot(milliseconds, amplitude);
}

void VeskHapticManager::AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (UsesEffects() && !Backend().SupportsEffects()) return;
    Backend().VibrateWaveform(pattern, nullptr, repeat);
}

void VeskHapticManager::AndroidVibrate(const std::vector<std::int64_t>& pattern,
                                       const std::vector<int>& amplitudes, int repeat) {
    if (!UsesEffects()) return Backend().VibrateWaveform(pattern, nullptr, repeat);
    if (Backend().SupportsEffects()) Backend().VibrateWaveform(pattern, &amplitudes, repeat);
}

void VeskHapticManager::AndroidCancelVibrations() {
    Backend().Cancel();
}

int VeskHapticManager::AndroidSDKVersion() {
    HapticState& s = State();
    if (s.sdkVersion != -1) return s.sdkVersion;
    const std::string description = Backend().OperatingSystem();
    std::optional<int> level = ParseApiLevel(description);
    if (!level)
        engine::Log::Warning("No API level in the operating system description '" + description +
                             "'; vibrations use the legacy primitives");
    s.sdkVersion = level.value_or(0);
    return s.sdkVersion;
}

HapticsBackend& VeskHapticManager::Backend() {
    return *State().backend;
}

void VeskHapticManager::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    HapticState& s = State();
    // The old backend is destroyed here, so a reference obtained from Backend() must not be kept
    // across this call. The new one must not be null, as Backend() dereferences it.
    s.backend = std::move(backend);
    // Forgets the old backend's level; otherwise UsesEffects would go on judging the new backend
    // by it.
    s.sdkVersion = -1;
}

} // namespace VeskGames::Haptic
