// The framework's start-up component, held by the first scene of the app. At creation it keeps
// itself alive across scene loads, loads the settings asset, sets the log level, dresses the
// splash, registers the analytics and remote-configuration services and starts them; once the
// remote configuration is ready it loads the scene named in the settings (unless usingForTesting)
// and reports "VeskFramework_Init_Complete". A second handler removes itself.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/core/VeskFrameworkSettings.h"

#include <functional>
#include <string>

namespace engine {
class SpriteRenderer;
}

namespace VeskGames::Framework {

namespace Analytics {
class VeskAnalytics;
}
class VeskRemoteConfig;

class VeskFrameworkHandler : public engine::Component {
public:
    /// Receives Settings().LogoSprite, when set.
    engine::SpriteRenderer* logoImage = nullptr;
    /// Receives Settings().LoadingScreenBackground, when set.
    engine::SpriteRenderer* loadingBackground = nullptr;
    /// When true the scene is not loaded on readiness.
    bool usingForTesting = false;
    /// Replaces the settings' RemoteConfigUrl when not empty (command line, environment).
    std::string remoteConfigUrlOverride;
    /// Folder of the player profile: the analytics file (settings' AnalyticsFileName) goes there.
    std::string analyticsDirectory;

    /// The single handler, found in the scene when not yet known.
    static VeskFrameworkHandler* Instance();
    /// Calls methodToCall once after duration seconds of game time, from a routine of the handler;
    /// false (nothing scheduled) when there is no handler.
    static bool InvokeAfter(std::function<void()> methodToCall, float duration);

    const VeskFrameworkSettings& Settings() const { return settings; }
    Analytics::VeskAnalytics* AnalyticsService();
    VeskRemoteConfig* RemoteService();

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void LoadSettings();
    void DressSplash();
    void OnGPDRResult();
    void OnConfigFetched();
    void GameReadyToStart();

    VeskFrameworkSettings settings;
    Analytics::VeskAnalytics* _analyticsService = nullptr;
    VeskRemoteConfig* _remoteService = nullptr;
};

} // namespace VeskGames::Framework
