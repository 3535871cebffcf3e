/*
 * Forwards static calls to services that are looked up afresh on every call, so a service
 * registered later is picked up without any set-up here. Analytics calls are dropped when none is
 * registered, while configuration reads fall back to an instance held by the runtime.
 */
#include "framework/VeskFramework.h"

#include "engine/Runtime.h"
#include "framework/core/VeskServices.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"

namespace VeskGames::Framework {
namespace {
// Null while no analytics service is registered, so callers test the result before using it.
Analytics::VeskAnalytics* AnalyticsService() {
    return VeskServices::FindService<Analytics::VeskAnalytics>();
}
} // namespace

VeskRemoteConfig& VeskFramework::RemoteConfig() {
    // A reference kept from before a registration still names the runtime's instance, so fetch it
    // again for each use.
    if (auto* registered = VeskServices::FindService<VeskRemoteConfig>()) return *registered;
    return engine::Runtime::Current().Get<VeskRemoteConfig>();
}

VeskConfigValue VeskFramework::GetConfigValue(const std::string& key) {
    return RemoteConfig().GetValue(key);
}

void VeskFramework::OnGameStarted(const std::string& levelId) {
    if (auto* analytics = AnalyticsService()) analytics->OnGameStarted(levelId);
}

void VeskFramework::OnGameFinished(bool isPlayerHappy, const std::string& levelId, bool hasPassedLevel,
                                   float score) {
    if (auto* analytics = AnalyticsService())
        analytics->OnGameFinished(isPlayerHappy, levelId, hasPassedLevel, score);
}

void VeskFramework::TrackRegularEvent(const std::string& eventName) {
    if (auto* analytics = AnalyticsService()) analytics->TrackRegularEvent(eventName);
}

void VeskFramework::TrackRegularEvent(const std::string& eventName,
                                      const Analytics::EventParameters& parameters) {
    if (auto* analytics = AnalyticsService()) analytics->TrackRegularEvent(eventName, parameters);
}

} // namespace VeskGames::Framework
