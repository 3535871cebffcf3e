/*
 * Filters log lines by a level held in the current runtime, then stamps them with time and tag and
 * hands them to the engine's log.
 */
#include "framework/core/VeskLog.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>

namespace VeskGames::Framework {
namespace {
struct VeskLogState {
    VeskLogLevel level = VeskLogLevel::ERROR;
};

VeskLogState& State() {
    return engine::Runtime::Current().Get<VeskLogState>();
}
} // namespace

bool VeskLog::Allows(VeskLogLevel needed) {
    // Relies on the enum's values rising with detail: at WARNING (1) a DEBUG line needs 2 and is
    // dropped, while an ERROR line needs 0 and passes.
    return static_cast<int>(State().level) >= static_cast<int>(needed);
}

void VeskLog::SetLogLevel(VeskLogLevel level) {
    State().level = level;
}

VeskLogLevel VeskLog::GetLogLevel() {
    return State().level;
}

void VeskLog::Log(const std::string& tag, const std::string& message) {
    // The level is tested first, so a suppressed line costs no formatting.
    if (Allows(VeskLogLevel::DEBUG)) engine::Log::Info(Format(tag, message));
}

void VeskLog::LogW(const std::string& tag, const std::string& message) {
    if (Allows(VeskLogLevel::WARNING)) engine::Log::Warning(Format(tag, message));
}

void VeskLog::LogE(const std::string& tag, const std::string& message) {
    // Needs no test, since ERROR is the lowest level.
    engine::Log::Error(Format(tag, message));
}

std::string VeskLog::Format(const std::string& tag, const std::string& message) {
    // "%x %X": the date and the time in the format of the process's locale.
    std::string now = fmt::format("{:%x %X}", fmt::localtime(std::time(nullptr)));
    return fmt::format("{0} - {1}/{2}: {3}", now, TAG, tag, message);
}

} // namespace VeskGames::Framework
