/*
 * Drives start-up from Awake: the settings and the splash come first, then the services, then the
 * remote configuration, whose readiness callback leads to the next scene. That order matters,
 * because the splash reads the settings and OnGPDRResult uses both services without a null check.
 * The handler in use is kept in state of the current runtime, which Awake and Instance() share.
 * Routines started through InvokeAfter run on that same handler.
 */
#include "framework/core/VeskFrameworkHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/analytics/VeskAnalytics.h"
#include "framework/core/VeskServiceLocator.h"
#include "framework/core/VeskServices.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"

#include <filesystem>

namespace VeskGames::Framework {
namespace {
struct HandlerState {
    engine::Ref<VeskFrameworkHandler> instance;
};

HandlerState& State() {
    return engine::Runtime::Current().Get<HandlerState>();
}

// Takes the function by value: the coroutine's frame must own it, since InvokeAfter has returned
// long before the wait ends.
engine::Routine CallAfter(std::function<void()> methodToCall, float duration) {
    co_await engine::WaitSeconds{duration};
    methodToCall();
}
} // namespace

VeskFrameworkHandler* VeskFrameworkHandler::Instance() {
    HandlerState& s = State();
    // A miss is not remembered, so the search runs again on the next call.
    if (!s.instance) s.instance = engine::SceneManager::FindObjectOfType<VeskFrameworkHandler>(true);
    return s.instance.get();
}

bool VeskFrameworkHandler::InvokeAfter(std::function<void()> methodToCall, float duration) {
    VeskFrameworkHandler* handler = Instance();
    if (!handler) return false;
    handler->StartCoroutine(CallAfter(std::move(methodToCall), duration));
    return true;
}

Analytics::VeskAnalytics* VeskFrameworkHandler::AnalyticsService() {
    // Only a found service is cached; after a miss the next call asks the registry again, which
    // logs another error.
    if (!_analyticsService) _analyticsService = VeskServices::GetService<Analytics::VeskAnalytics>();
    return _analyticsService;
}

VeskRemoteConfig* VeskFrameworkHandler::RemoteService() {
    if (!_remoteService) _remoteService = VeskServices::GetService<VeskRemoteConfig>();
    return _remoteService;
}

void VeskFrameworkHandler::Awake() {
    HandlerState& s = State();
    // Instance() may already have stored this very handler before its Awake; start-up then goes
    // on, and only a different handler counts as a second one.
    if (s.instance && s.instance.get() != this) {
        engine::Log::Warning("Another instance of VeskFrameworkHandler is already exist! Destroying self...");
        engine::Object::DestroyImmediate(this);
        return;
    }
    s.instance = this;
    // Always kept across loads, even when Instance() found the handler before this step: the
    // time-out routine and the pause forwarding live on it.
    engine::SceneManager::DontDestroyOnLoad(&gameObject());
    LoadSettings();
    DressSplash();
    VeskServiceLocator::Locate();
    OnGPDRResult();
}

void VeskFrameworkHandler::LoadSettings() {
    settings = VeskFrameworkSettings::Load(VeskFrameworkSettings::AssetName);
    // Changes this handler's own copy, before the services are created and started.
    if (!remoteConfigUrlOverride.empty()) settings.RemoteConfigUrl = remoteConfigUrlOverride;
    VeskLog::SetLogLevel(settings.LogLevel);
}

void VeskFrameworkHandler::DressSplash() {
    if (logoImage) logoImage->sprite = settings.LogoSprite;
    if (loadingBackground) loadingBackground->color = settings.LoadingScreenBackground;
}

void VeskFrameworkHandler::OnGPDRResult() {
    Analytics::VeskAnalytics* analytics = AnalyticsService();
    // Without both parts no path is set. With the folder "profile" and the file name "events.log"
    // the path is "profile/events.log", passed on before Init.
    if (!analyticsDirectory.empty() && !settings.AnalyticsFileName.empty())
        analytics->SetFilePath(
            (std::filesystem::path(analyticsDirectory) / settings.AnalyticsFileName).string());
    analytics->Init(true);
    analytics->TrackRegularEvent("VeskFramework_Init_Start");
    // The callback holds a Ref in place of a bare this, so it can test that the handler still
    // exists when the configuration is ready.
    engine::Ref<VeskFrameworkHandler> self = this;
    RemoteService()->Init(true, [self] {
        if (self) self->OnConfigFetched();
    });
}

void VeskFrameworkHandler::OnConfigFetched() {
    GameReadyToStart();
}

void VeskFrameworkHandler::GameReadyToStart() {
    if (!usingForTesting) {
        if (settings.SceneToLoadOnReady.empty())
            engine::Log::Error("VeskFrameworkSettings names no SceneToLoadOnReady; no scene is loaded");
        else
            engine::SceneManager::LoadScene(settings.SceneToLoadOnReady, engine::LoadSceneMode::Single);
    }
    // Reported on every path: after the scene load, in testing, and also when no scene is named.
    AnalyticsService()->TrackRegularEvent("VeskFramework_Init_Complete");
}

void VeskFrameworkHandler::OnApplicationPause(bool paused) {
    if (Analytics::VeskAnalytics* analytics = AnalyticsService()) analytics->OnApplicationPause(paused);
}

} // namespace VeskGames::Framework
