// The one place through which the game reports what players do. For now every call is kept in
// memory (Events()) and written to the framework log; the analytics back-end plugs in here.
#pragma once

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

    virtual ~VeskAnalytics() = default;
    virtual void Init(bool consent);
    virtual void OnGameStarted(const std::string& levelId);
    virtual void OnGameFinished(bool isPlayerHappy, const std::string& levelId, bool hasPassedLevel,
                                float score);
    virtual void TrackRegularEvent(const std::string& eventName, const EventParameters& parameters);
    virtual void TrackRegularEvent(const std::string& eventName);
    virtual void OnApplicationPause(bool paused);

    const std::vector<AnalyticsEvent>& Events() const { return events; }

private:
    void Record(AnalyticsEventKind kind, std::string name, EventParameters parameters = {});

    std::vector<AnalyticsEvent> events;
    float levelStartTime = 0;
};

} // namespace VeskGames::Framework::Analytics
