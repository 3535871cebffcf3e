// The engine's console: information, warning and error lines go to the sink of the current
// runtime (standard error by default). Tests install a LogCapture to read what was written.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(LogType, const std::string&)>;
    static void Info(const std::string& message) { Write(LogType::Info, message); }
    static void Warning(const std::string& message) { Write(LogType::Warning, message); }
    static void Error(const std::string& message) { Write(LogType::Error, message); }
    static void Write(LogType type, const std::string& message);
    /// Replaces the sink of the current runtime; an empty sink restores standard error.
    static void SetSink(Sink sink);
    /// Lines below this type are dropped before they reach the sink (Info lets everything through).
    static void SetMinimumType(LogType type);
};

/// Collects every line written while it lives (and still forwards nothing to standard error).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(const std::string& fragment) const;
    bool Contains(LogType type, const std::string& fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

} // namespace engine
