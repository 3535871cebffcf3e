// The desktop's haptics: the latest pulses are kept (Pulses()), every pulse is written to the framework log
// at DEBUG, and when a rumble function is set (the window's game controller), played on it. A waveform
// rumbles once for its whole length at its strongest amplitude.
#pragma once

#include "engine/RecentLog.h"
#include "framework/haptics/HapticsBackend.h"

#include <functional>
#include <optional>

namespace VeskGames::Haptic {

struct HapticPulse {
    enum class Kind { Feedback, Timed, OneShot, Waveform, Cancel };
    Kind kind = Kind::Timed;
    HapticTypes type = HapticTypes::None; // Feedback only
    std::int64_t milliseconds = 0;        // Timed, OneShot
    int amplitude = 0;                    // OneShot
    HapticPattern pattern;                // Feedback, Waveform (no amplitudes: motor's own strength)
    int repeat = -1;                      // Waveform
    bool operator==(const HapticPulse&) const = default;
};

class DesktopHapticsBackend final : public HapticsBackend {
public:
    static constexpr const char* TAG = "VeskHapticManager";
    /// strength 0..1 for that many milliseconds.
    using Rumble = std::function<void(float strength, std::int64_t milliseconds)>;

    /// Pattern steps each slot of the log is readied for: the longest built-in pattern's.
    static constexpr std::size_t ReadiedPatternSteps = 8;

    /// The desktop takes amplitudes, so it describes itself with the first API level that does.
    /// The log's slots are readied here, so that keeping a pulse of a built-in pattern allocates
    /// nothing during play.
    explicit DesktopHapticsBackend(std::string operatingSystem = "Desktop API-26");

    void SetRumble(Rumble rumble) { rumble_ = std::move(rumble); }
    const engine::RecentLog<HapticPulse>& Pulses() const { return pulses_; }

    void Play(HapticTypes type, const HapticPattern& pattern) override;
    void Vibrate(std::int64_t milliseconds) override;
    void VibrateOneShot(std::int64_t milliseconds, int amplitude) override;
    void VibrateWaveform(const std::vector<std::int64_t>& timings, const std::vector<int>* amplitudes,
                         int repeat) override;
    void Cancel() override;
    std::string OperatingSystem() const override { return operatingSystem_; }

private:
    void Keep(HapticPulse pulse, const std::string& description);
    void Describe(const std::string& description);
    void RumbleFor(const HapticPattern& pattern);

    std::string operatingSystem_;
    Rumble rumble_;
    engine::RecentLog<HapticPulse> pulses_;
    HapticPulse feedback_; // Play's pulse, kept for its storage
};

} // namespace VeskGames::Haptic
