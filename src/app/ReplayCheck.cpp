/*
 * Compares a replay with its recording as it runs, one Frame call for each frame in order and then
 * one End, where the first text returned is the reason the two differ and no value means they
 * agree.
 */
#include "app/ReplayCheck.h"

#include <fmt/format.h>

namespace discturf {

std::optional<std::string> ReplayCheck::Frame(long frame, std::uint64_t hash) {
    const auto& frames = recording.frames;
    const auto i = static_cast<std::size_t>(frame);
    // Frames count from 0, so frame 599 makes 600 checked, the number End compares with the
    // recording's size. The count includes a frame that fails below.
    checkedFrames = i + 1;
    if (i >= frames.size())
        return fmt::format("frame {}: the replay runs on after the recording's {} frames", frame,
                           frames.size());
    if (frames[i].hash != hash)
        return fmt::format("frame {}: the state {:016x} differs from the recorded {:016x}", frame, hash,
                           frames[i].hash);
    return std::nullopt;
}

std::optional<std::string> ReplayCheck::End(const std::string& result) const {
    if (checkedFrames != recording.frames.size())
        return fmt::format("the replay ended after {} frames, the recording has {}", checkedFrames,
                           recording.frames.size());
    if (result != recording.result)
        return fmt::format("the replay ended {} but the recording {}", result, recording.result);
    return std::nullopt;
}

} // namespace discturf
