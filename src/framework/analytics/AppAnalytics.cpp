/*
 * Keeps app events and user properties in memory for the current runtime and logs each change.
 */
#include "framework/analytics/AppAnalytics.h"

#include "engine/Runtime.h"
#include "framework/core/VeskLog.h"

namespace VeskGames::Framework::Analytics {

AppAnalytics& AppAnalytics::Current() {
    return engine::Runtime::Current().Get<AppAnalytics>();
}

void AppAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    VeskLog::Log(TAG, std::string("Analytics collection ") + (enabled ? "enabled" : "disabled"));
}

void AppAnalytics::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    // The stored event has its parameters, while the log line carries the name alone.
    events_.Add({name, parameters});
    VeskLog::Log(TAG, "Event: " + name);
}

void AppAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    // Setting a name again replaces its value, so only the latest is kept.
    userProperties_[name] = value;
    VeskLog::Log(TAG, "User property " + name + " = " + value);
}

} // namespace VeskGames::Framework::Analytics
