// The one place through which the game reports what players do: level progression to the game
// analytics service (JSON lines in the analytics file, see SetFilePath), games started and
// rewarded videos completed counted in the preference store, and named "regular" events, logged
// to the console and handed to the app-events hook (and written to the file too). The latest calls
// are also kept in memory (Events()) for tools and tests.
#pragma once

#include "engine/RecentLog.h"
#include "framework/analytics/AnalyticsFileSink.h"

#include <map>
#include <string>
#include <vector>

namespace VeskGames::Framework::Analytics {

using EventParameters = std::map<std::string, std::string>;

enum class AnalyticsEventKind { Init, GameStarted, GameFinished, Regular, ApplicationPause };

/// One call received by the service: its kind, a name and its values as text.
struct AnalyticsEvent {
    AnalyticsEventKind Kind;
    std::string Name;
    EventParameters Parameters;
};

class VeskAnalytics {
public:
    static constexpr const char* TAG = "VeskFramework.VeskAnalytics";
    /// Integer preference: games started.
    static constexpr const char* PrefsGameCount = "VeskFramework_GameCount";
    /// Integer preference: rewarded videos completed.
    static constexpr const char* RewardedShownCount = "VeskFramework_RewardedShownCount";

    virtual ~VeskAnalytics() = default;
    /// Hands the app-events hook its start and opens the analytics file, when one is set.
    virtual void Init(bool consent);
    virtual void OnGameStarted(const std::string& levelId);
    /// Reports the whole seconds since the last start as the progression score; score itself
    /// only goes to the log line.
    virtual void OnGameFinished(bool isPlayerHappy, const std::string& levelId, bool hasPassedLevel,
                                float score);
    virtual void OnBannerRefresh();
    virtual void OnInterstitialShown();
    virtual void OnRewardedShown(const std::string& placement);
    virtual void OnRewardedComplete(const std::string& placement);
    virtual void TrackRegularEvent(const std::string& eventName, const EventParameters& parameters);
    virtual void TrackRegularEvent(const std::string& eventName);
    virtual void OnApplicationPause(bool paused);
    virtual void SetConsent(bool) {}

    /// The analytics file; opened by Init. Empty (the default) writes no file.
    void SetFilePath(std::string path) { filePath = std::move(path); }
    /// The latest calls, oldest first; Total() counts every call.
    const engine::RecentLog<AnalyticsEvent>& Events() const { return events; }

private:
    void Record(AnalyticsEventKind kind, std::string name, EventParameters parameters = {});
    void Progression(const char* status, const std::string& levelId, const int* score);
    void Write(nlohmann::json line);

    engine::RecentLog<AnalyticsEvent> events;
    float levelStartTime = 0;
    std::string filePath;
    AnalyticsFileSink sink;
};

} // namespace VeskGames::Framework::Analytics
