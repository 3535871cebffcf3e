// The hook for a social network's app-events service. No such service is connected: every call
// is accepted and nothing is sent.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace VeskGames::Framework::Analytics {

class AppEventsWrapper {
public:
    AppEventsWrapper() = delete;
    static void Init() {}
    static void ApplicationPaused(bool) {}
    static void LogAppEvent(const std::string&, const std::map<std::string, std::string>&) {}
    static void LogAppEvent(const std::string&, std::optional<float>,
                            const std::map<std::string, std::string>&) {}
};

} // namespace VeskGames::Framework::Analytics
