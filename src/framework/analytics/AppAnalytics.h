// The app analytics service of the current runtime: the collection switch, named events with
// parameters and user properties. The latest events and every user property are kept in memory
// (for tools and tests); everything is written to the framework log at DEBUG.
#pragma once

#include "engine/RecentLog.h"

#include <map>
#include <string>
#include <vector>

namespace VeskGames::Framework::Analytics {

class AppAnalytics {
public:
    static constexpr const char* TAG = "VeskFramework.AppAnalytics";
    /// The service's predefined event for a new user.
    static constexpr const char* SignUpEvent = "sign_up";

    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
        bool operator==(const Event&) const = default;
    };

    static AppAnalytics& Current();

    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);

    bool CollectionEnabled() const { return collectionEnabled_; }
    const engine::RecentLog<Event>& Events() const { return events_; }
    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }

private:
    bool collectionEnabled_ = false;
    engine::RecentLog<Event> events_;
    std::map<std::string, std::string> userProperties_;
};

} // namespace VeskGames::Framework::Analytics
