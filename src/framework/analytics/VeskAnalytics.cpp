#include "framework/analytics/VeskAnalytics.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/core/VeskLog.h"

#include <fmt/format.h>

namespace VeskGames::Framework::Analytics {
namespace {
std::string BoolText(bool b) {
    return b ? "True" : "False";
}
} // namespace

void VeskAnalytics::Init(bool consent) {
    VeskLog::Log(TAG, "Analytics initialised, consent: " + BoolText(consent));
    Record(AnalyticsEventKind::Init, "Init", {{"consent", BoolText(consent)}});
}

void VeskAnalytics::OnGameStarted(const std::string& levelId) {
    VeskLog::Log(TAG, fmt::format("Game has started levelId: {0} ", levelId));
    levelStartTime = engine::Time::time();
    Record(AnalyticsEventKind::GameStarted, "GameStarted", {{"levelId", levelId}});
}

void VeskAnalytics::OnGameFinished(bool isPlayerHappy, const std::string& levelId, bool hasPassedLevel,
                                   float score) {
    int duration = static_cast<int>(engine::Time::time() - levelStartTime);
    VeskLog::Log(
        TAG, fmt::format("Game finished isPlayerHappy: {0} levelId: {1}  hasPassedLevel: {2}  score: {3}  "
                         "totalDuration: {4}",
                         BoolText(isPlayerHappy), levelId, BoolText(hasPassedLevel), score, duration));
    Record(AnalyticsEventKind::GameFinished, "GameFinished",
           {{"isPlayerHappy", BoolText(isPlayerHappy)},
            {"levelId", levelId},
            {"hasPassedLevel", BoolText(hasPassedLevel)},
            {"score", fmt::format("{}", score)},
            {"totalDuration", std::to_string(duration)}});
}

void VeskAnalytics::TrackRegularEvent(const std::string& eventName, const EventParameters& parameters) {
    // Written whatever the framework log level: regular events are always worth seeing.
    engine::Log::Info("Tracking Regular Event : " + eventName);
    Record(AnalyticsEventKind::Regular, eventName, parameters);
}

void VeskAnalytics::TrackRegularEvent(const std::string& eventName) {
    TrackRegularEvent(eventName, {});
}

void VeskAnalytics::OnApplicationPause(bool paused) {
    VeskLog::Log(TAG, "Application paused: " + BoolText(paused));
    Record(AnalyticsEventKind::ApplicationPause, "ApplicationPause", {{"paused", BoolText(paused)}});
}

void VeskAnalytics::Record(AnalyticsEventKind kind, std::string name, EventParameters parameters) {
    events.push_back({kind, std::move(name), std::move(parameters)});
}

} // namespace VeskGames::Framework::Analytics
