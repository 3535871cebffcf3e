// What drives the device's vibration motor. VeskHapticManager asks it for a feedback pulse of a
// kind (with the waveform chosen for that kind) and exposes the timed-pulse, one-shot, waveform and
// cancel primitives through it. One backend per runtime: the desktop one until another is set.
#pragma once

#include "framework/haptics/HapticTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VeskGames::Haptic {

/// Segments alternate pause and pulse, starting with the pause before the first pulse; times in
/// milliseconds, amplitudes on the 1..255 scale (0 = motor off).
struct HapticPattern {
    std::vector<std::int64_t> timings;
    std::vector<int> amplitudes;
    bool operator==(const HapticPattern&) const = default;
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// The feedback pulse of one kind.
    virtual void Play(HapticTypes type, const HapticPattern& pattern) = 0;
    /// A plain pulse of that length at the motor's own strength.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void VibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    /// A waveform; without amplitudes every pulse segment runs at the motor's own strength.
    /// repeat is the index to loop from, -1 for once.
    virtual void VibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>* amplitudes,
                                 int repeat) = 0;
    virtual void Cancel() = 0;
    /// The operating system's description; an Android one carries its API level after the first "-".
    virtual std::string OperatingSystem() const = 0;
    /// False when one-shot and waveform effects cannot be made (the effect calls then do nothing).
    virtual bool SupportsEffects() const { return true; }
    virtual bool HapticsSupported() const { return true; }
};

} // namespace VeskGames::Haptic
