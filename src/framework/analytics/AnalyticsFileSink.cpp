/*
 * Appends JSON events to a file line by line and closes it at the first failed write.
 */
#include "framework/analytics/AnalyticsFileSink.h"

#include "engine/Log.h"

#include <filesystem>
#include <system_error>

namespace VeskGames::Framework::Analytics {

bool AnalyticsFileSink::Open(const std::string& path) {
    // Opening a stream that is already open fails, so a second Open must first close the earlier
    // file.
    file_.close();
    path_ = path;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    file_.open(path, std::ios::app | std::ios::binary);
    if (!file_) {
        engine::Log::Error("Analytics file " + path + " cannot be opened; events are only logged");
        return false;
    }
    return true;
}

void AnalyticsFileSink::Append(const nlohmann::json& event) {
    if (!file_.is_open()) return;
    // Indent -1 keeps the event on one line, and replace substitutes invalid UTF-8 where dump
    // would otherwise throw.
    file_ << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    file_.flush();
    if (!file_) {
        engine::Log::Error("Analytics file " + path_ + " cannot be written; events are only logged");
        // Once closed, later calls return at the top, so a failing file is reported once per Open.
        file_.close();
    }
}

} // namespace VeskGames::Framework::Analytics
