// The game analytics service's output: one JSON object per line appended to a file, flushed after
// every event so that a crash loses nothing already reported. A file that cannot be opened is
// reported once and the events are then only kept in memory and logged.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace VeskGames::Framework::Analytics {

class AnalyticsFileSink {
public:
    /// Opens path for appending (creating its folder); false, after an error line, when it cannot.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_.is_open(); }
    const std::string& Path() const { return path_; }
    /// Appends the event as one line and flushes it.
    void Append(const nlohmann::json& event);

private:
    std::string path_;
    std::ofstream file_;
};

} // namespace VeskGames::Framework::Analytics
