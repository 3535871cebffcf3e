// A recorded match: the options it was played with, the finger events of every frame and the
// hash of the state every frame ended in, saved as JSON. Replaying the events with the same
// options must end every frame in the recorded state.
#pragma once

#include "app/MatchInput.h"
#include "app/MatchOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace discturf {

struct RecordedFrame {
    std::vector<FingerEvent> events;
    std::uint64_t hash = 0;
};

struct MatchRecording {
    MatchOptions options;
    std::vector<RecordedFrame> frames;
    std::string result;
};

class MatchRecorder {
public:
    static constexpr const char* Format = "discturf-match-recording";
    static constexpr int Version = 1;

    /// Writes the recording; false (with error set) when the file cannot be written.
    static bool Save(const MatchRecording& recording, const std::string& path, std::string& error);
    /// Reads a recording; none (with error naming the file and what is wrong) when it cannot be
    /// read or is malformed.
    static std::optional<MatchRecording> Load(const std::string& path, std::string& error);

    static std::string ToJsonText(const MatchRecording& recording);
    static std::optional<MatchRecording> FromJsonText(const std::string& text, std::string& error);
};

/// Feeds the events of a recording, frame by frame.
class ReplayInput : public MatchInput {
public:
    explicit ReplayInput(const MatchRecording& recording) : recording(recording) {}
    using MatchInput::Next;
    std::vector<FingerEvent> Next(long frame) override;

private:
    const MatchRecording& recording;
};

} // namespace discturf
