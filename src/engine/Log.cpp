/*
 * Routes each log line through a sink and a minimum type kept per runtime, so two runtimes do not
 * share log settings. The minimum is checked before the sink, so a LogCapture never sees lines it
 * drops.
 */
#include "engine/Log.h"

#include "engine/Runtime.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    Log::Sink sink;
    LogType minimum = LogType::Info;
};

LogState& State() {
    return Runtime::Current().Get<LogState>();
}

void WriteToStderr(LogType type, const std::string& message) {
    const char* prefix = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}
} // namespace

void Log::Write(LogType type, const std::string& message) {
    Runtime* rt = Runtime::CurrentOrNull();
    // With no current runtime there is no LogState to consult, so the line goes out unfiltered.
    if (!rt) return WriteToStderr(type, message);
    LogState& s = State();
    // Relies on the declaration order of LogType: with minimum Warning (1), Info (0) is dropped
    // and Error (2) passes.
    if (static_cast<int>(type) < static_cast<int>(s.minimum)) return;
    if (s.sink)
        s.sink(type, message);
    else
        WriteToStderr(type, message);
}

void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}
void Log::SetMinimumType(LogType type) {
    State().minimum = type;
}

LogCapture::LogCapture() {
    // The sink holds this, so the same runtime must be current again when the destructor clears
    // it.
    Log::SetSink([this](LogType t, const std::string& m) { entries_.push_back({t, m}); });
}
LogCapture::~LogCapture() {
    Log::SetSink({});
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& e : entries_)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogType type, const std::string& fragment) const {
    for (const auto& e : entries_)
        if (e.type == type && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
