// Static facade through which game code reaches the framework's services. Calls go to the
// services registered in VeskServices; analytics calls without a registered service do nothing.
#pragma once

#include "framework/analytics/VeskAnalytics.h"
#include "framework/remoteconfig/VeskConfigValue.h"

#include <string>

namespace VeskGames::Framework {

class VeskRemoteConfig;

class VeskFramework {
public:
    static VeskConfigValue GetConfigValue(const std::string& key);
    static void OnGameStarted(const std::string& levelId);
    static void OnGameFinished(bool isPlayerHappy, const std::string& levelId, bool hasPassedLevel,
                               float score);
    static void TrackRegularEvent(const std::string& eventName);
    static void TrackRegularEvent(const std::string& eventName, const Analytics::EventParameters& parameters);
    /// The registered remote configuration, or until one is registered, the runtime's own one.
    static VeskRemoteConfig& RemoteConfig();
};

} // namespace VeskGames::Framework
