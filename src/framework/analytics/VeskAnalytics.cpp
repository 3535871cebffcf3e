/*
 * Sends what the game reports to the log, to an in-memory list and, for level starts, finishes and
 * regular events, through Write to the analytics file. Init and pause reports stay in the log and
 * in memory. Init must run before the reports that should reach the file, and OnGameStarted before
 * OnGameFinished, which measures its duration from the start time stored there. Two running counts
 * also go to the preference store.
 */
#include "framework/analytics/VeskAnalytics.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/analytics/AppEventsWrapper.h"
#include "framework/core/VeskLog.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

namespace VeskGames::Framework::Analytics {
namespace {
std::string BoolText(bool b) {
    return b ? "True" : "False";
}

void AddOne(const char* key) {
    // An absent key reads as 0, so the first call stores 1.
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}
} // namespace

void VeskAnalytics::Init(bool consent) {
    AppEventsWrapper::Init();
    // A failed open is not fatal: the sink then ignores events while logging and the in-memory
    // list go on.
    if (!filePath.empty()) sink.Open(filePath);
    VeskLog::Log(TAG, "Analytics initialised, consent: " + BoolText(consent));
    Record(AnalyticsEventKind::Init, "Init", {{"consent", BoolText(consent)}});
}

void VeskAnalytics::OnGameStarted(const std::string& levelId) {
    VeskLog::Log(TAG, fmt::format("Game has started levelId: {0} ", levelId));
    levelStartTime = engine::Time::time();
    AddOne(PrefsGameCount);
    Record(AnalyticsEventKind::GameStarted, "GameStarted", {{"levelId", levelId}});
    // Null leaves the score out of the line, since a start has no duration yet.
    Progression("start", levelId, nullptr);
}

void VeskAnalytics::OnGameFinished(bool isPlayerHappy, const std::string& levelId, bool hasPassedLevel,
                                   float score) {
    // The cast drops the fraction: a start at 12.5 and a finish at 75.2 give 62. Without an
    // earlier start the count runs from time 0.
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
    // The progression score is the duration in seconds; the score argument goes to the log line
    // and the in-memory record.
    Progression(hasPassedLevel ? "complete" : "fail", levelId, &duration);
}

void VeskAnalytics::OnBannerRefresh() {
    TrackRegularEvent("ad_banner_shown");
}

void VeskAnalytics::OnInterstitialShown() {
    TrackRegularEvent("ad_interstitial_shown");
}

void VeskAnalytics::OnRewardedShown(const std::string& placement) {
    TrackRegularEvent("rewarded_trigger", {{"placement", placement}});
}

void VeskAnalytics::OnRewardedComplete(const std::string& placement) {
    // Completion is reported as rewarded_shown, while OnRewardedShown reports rewarded_trigger.
    TrackRegularEvent("rewarded_shown", {{"placement", placement}});
    AddOne(RewardedShownCount);
}

void VeskAnalytics::TrackRegularEvent(const std::string& eventName, const EventParameters& parameters) {
    // Written whatever the framework log level: regular events are always worth seeing.
    engine::Log::Info("Tracking Regular Event : " + eventName);
    AppEventsWrapper::LogAppEvent(eventName, parameters);
    Record(AnalyticsEventKind::Regular, eventName, parameters);
    Write({{"type", "event"}, {"name", eventName}, {"parameters", parameters}});
}

void VeskAnalytics::TrackRegularEvent(const std::string& eventName) {
    // Goes through the two-argument virtual, so an override of that one sees these events too.
    TrackRegularEvent(eventName, {});
}

void VeskAnalytics::OnApplicationPause(bool paused) {
    AppEventsWrapper::ApplicationPaused(paused);
    VeskLog::Log(TAG, "Application paused: " + BoolText(paused));
    Record(AnalyticsEventKind::ApplicationPause, "ApplicationPause", {{"paused", BoolText(paused)}});
}

void VeskAnalytics::Record(AnalyticsEventKind kind, std::string name, EventParameters parameters) {
    events.Add({kind, std::move(name), std::move(parameters)});
}

void VeskAnalytics::Progression(const char* status, const std::string& levelId, const int* score) {
    nlohmann::json line = {{"type", "progression"}, {"status", status}, {"level", levelId}};
    // Testing the pointer and not the number lets a duration of 0 still be written.
    if (score) line["score"] = *score;
    Write(std::move(line));
}

void VeskAnalytics::Write(nlohmann::json line) {
    // Stamped here so that each line carries both game time and wall-clock time; gmtime gives UTC,
    // matching the literal Z.
    line["gameTime"] = engine::Time::timeAsDouble();
    line["at"] = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(std::time(nullptr)));
    VeskLog::Log(TAG, "Analytics: " + line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    sink.Append(line);
}

} // namespace VeskGames::Framework::Analytics
