/*
 * Turns vibration requests into log entries and, once a rumble function is set, into one steady
 * rumble per request. The public calls build a pulse, add it to the recent log along with a text
 * line, then hand a strength and a length to the rumble function. Play fills a reused member so
 * that built-in patterns need no fresh storage, while the other calls go through Keep.
 */
#include "framework/haptics/DesktopHapticsBackend.h"

#include "framework/core/VeskLog.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <numeric>
#include <utility>

namespace VeskGames::Haptic {
namespace {
constexpr float FullAmplitude = 255.0f;

HapticPulse PulseOf(HapticPulse::Kind kind, std::int64_t milliseconds = 0, int amplitude = 0) {
    HapticPulse pulse;
    pulse.kind = kind;
    pulse.milliseconds = milliseconds;
    pulse.amplitude = amplitude;
    return pulse;
}
} // namespace

DesktopHapticsBackend::DesktopHapticsBackend(std::string operatingSystem)
    : operatingSystem_(std::move(operatingSystem)) {
    pulses_.Ready([](HapticPulse& slot) {
        slot.pattern.timings.reserve(ReadiedPatternSteps);
        slot.pattern.amplitudes.reserve(ReadiedPatternSteps);
    });
}

void DesktopHapticsBackend::Play(HapticTypes type, const HapticPattern& pattern) {
    // Filled in place and copied into the log's oldest slot: once the log is full, a pulse reuses
    // the storage of the one it replaces.
    HapticPulse& pulse = feedback_;
    pulse.kind = HapticPulse::Kind::Feedback;
    pulse.type = type;
    pulse.pattern = pattern;
    // The const view forces a copy, so feedback_ keeps its vectors' storage for the next call; a
    // move could empty it.
    pulses_.Add(std::as_const(pulse));
    // Checked before formatting, so no text is built for a line the log would drop.
    if (Framework::VeskLog::Allows(Framework::VeskLogLevel::DEBUG))
        Describe(
            fmt::format("feedback {} {} {}", static_cast<int>(type), pattern.timings, pattern.amplitudes));
    RumbleFor(pattern);
}

void DesktopHapticsBackend::Vibrate(std::int64_t milliseconds) {
    Keep(PulseOf(HapticPulse::Kind::Timed, milliseconds), fmt::format("pulse {} ms", milliseconds));
    if (rumble_) rumble_(1.0f, milliseconds);
}

void DesktopHapticsBackend::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
    Keep(PulseOf(HapticPulse::Kind::OneShot, milliseconds, amplitude),
         fmt::format("one-shot {} ms at {}", milliseconds, amplitude));
    if (rumble_) rumble_(static_cast<float>(amplitude) / FullAmplitude, milliseconds);
}

void DesktopHapticsBackend::VibrateWaveform(const std::vector<std::int64_t>& timings,
                                            const std::vector<int>* amplitudes, int repeat) {
    HapticPulse pulse = PulseOf(HapticPulse::Kind::Waveform);
    pulse.pattern = {timings, amplitudes ? *amplitudes : std::vector<int>{}};
    pulse.repeat = repeat;
    // Copied before the move below: argument order is unspecified, so the pulse may already be
    // emptied when the text is formatted, and RumbleFor needs the pattern afterwards.
    const HapticPattern pattern = pulse.pattern;
    Keep(std::move(pulse),
         fmt::format("waveform {} {} repeat {}", pattern.timings, pattern.amplitudes, repeat));
    RumbleFor(pattern);
}

void DesktopHapticsBackend::Cancel() {
    Keep(PulseOf(HapticPulse::Kind::Cancel), "cancel");
    if (rumble_) rumble_(0.0f, 0);
}

void DesktopHapticsBackend::Keep(HapticPulse pulse, const std::string& description) {
    pulses_.Add(std::move(pulse));
    Describe(description);
}

void DesktopHapticsBackend::Describe(const std::string& description) {
    Framework::VeskLog::Log(TAG, "Haptic " + description);
}

void DesktopHapticsBackend::RumbleFor(const HapticPattern& pattern) {
    if (!rumble_ || pattern.timings.empty()) return;
    // Skips the leading pause but counts the pauses between pulses: timings {0, 50, 20, 35} give
    // 105 ms. The emptiness check above keeps begin() + 1 valid.
    const std::int64_t length =
        std::accumulate(pattern.timings.begin() + 1, pattern.timings.end(), std::int64_t{0});
    const int peak = pattern.amplitudes.empty()
                         ? static_cast<int>(FullAmplitude)
                         : *std::max_element(pattern.amplitudes.begin(), pattern.amplitudes.end());
    // Amplitudes {0, 200, 0, 100} give a strength of 200 / 255, about 0.78; without amplitudes it
    // is 1.
    rumble_(static_cast<float>(peak) / FullAmplitude, length);
}

} // namespace VeskGames::Haptic
