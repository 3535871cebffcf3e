// Static facade through which game code reaches the framework's services.
#pragma once

#include "framework/remoteconfig/VeskConfigValue.h"

#include <string>

namespace VeskGames::Framework {

class VeskRemoteConfig;

class VeskFramework {
public:
    static VeskConfigValue GetConfigValue(const std::string& key);
    static void OnGameStarted(const std::string& levelId);
    static void OnGameFinished(bool isPlayerHappy, const std::string& levelId, bool hasPassedLevel, float score);
    static void TrackRegularEvent(const std::string& eventName);
    /// The remote configuration of the current runtime.
    static VeskRemoteConfig& RemoteConfig();
};

} // namespace VeskGames::Framework
