// Checks a replayed match against its recording: every frame's state hash against the recorded
// one, no frame beyond the recording, and at the end every recorded frame played and the same
// result. The simulator's replay and the window's replay share it, so both judge alike.
#pragma once

#include "app/MatchRecorder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace discturf {

class ReplayCheck {
public:
    explicit ReplayCheck(const MatchRecording& recording) : recording(recording) {}

    /// The state a frame (counted from 0, start-up included) ended in; the reason when it
    /// differs from the recording or the recording has no such frame.
    std::optional<std::string> Frame(long frame, std::uint64_t hash);
    /// The match ended with result ("won", "lost", "timeout"); the reason when recorded frames
    /// were left over or the recording ended otherwise.
    std::optional<std::string> End(const std::string& result) const;

    /// Frames checked so far.
    std::size_t checked() const { return checkedFrames; }
    std::size_t recordedFrames() const { return recording.frames.size(); }

private:
    const MatchRecording& recording;
    std::size_t checkedFrames = 0;
};

} // namespace discturf
