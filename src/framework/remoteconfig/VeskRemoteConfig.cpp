/*
 * Runs the start-up of the remote configuration and wraps its values for callers. Init arms a
 * timer, records user properties, builds the defaults and starts the fetch; timer and fetch both
 * end in Complete, where isInitialized lets only the first through. The defaults are layered here
 * but looked up in the service, so each change hands it the whole set again.
 */
#include "framework/remoteconfig/VeskRemoteConfig.h"

#include "engine/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/analytics/AppAnalytics.h"
#include "framework/core/VeskFrameworkHandler.h"
#include "framework/core/VeskLog.h"

#include <fmt/format.h>

namespace VeskGames::Framework {
namespace {
using Analytics::AppAnalytics;

// Null without a handler; callers then skip the settings' defaults and leave the service's URL as
// it is.
const VeskFrameworkSettings* FrameworkSettings() {
    VeskFrameworkHandler* handler = VeskFrameworkHandler::Instance();
    return handler ? &handler->Settings() : nullptr;
}
} // namespace

bool VeskRemoteConfig::IsNewUser() {
    return engine::PlayerPrefs::GetInt(IsNewUserKey, 1) == 1;
}

void VeskRemoteConfig::SetIsNewUser(bool value) {
    engine::PlayerPrefs::SetInt(IsNewUserKey, value ? 1 : 0);
}

void VeskRemoteConfig::Init(bool, std::function<void()> onCompleteParam) {
    onComplete = std::move(onCompleteParam);
    // From here until completion GetValue reports every key as absent, although the defaults are
    // already set.
    started = true;
    // The timer may fire after this object is gone, so its callback checks the token first.
    std::weak_ptr<bool> self = alive;
    if (!VeskFrameworkHandler::InvokeAfter(
            [this, self] {
                if (self.lock()) CompleteTimeout();
            },
            TimeoutSeconds))
        engine::Log::Error("VeskRemoteConfig: no framework handler runs the time-out; readiness waits "
                           "for the fetch alone");
    AppAnalytics::Current().SetAnalyticsCollectionEnabled(true);
    SetUserProperties();
    service.CheckDependencies();
    SetDefaults();
    FetchDataAsync();
}

void VeskRemoteConfig::SetUserProperties() {
    AppAnalytics& app = AppAnalytics::Current();
    // The flag is cleared at the end of the first pass, so later starts take this branch and log
    // no sign-up event.
    if (!IsNewUser()) {
        app.SetUserProperty("is_eligible", "false");
        return;
    }
    DebugLog("Set new user properties.");
    app.LogEvent(AppAnalytics::SignUpEvent, {{"first_login", "true"}});
    app.SetUserProperty("is_eligible", "true");
    SetIsNewUser(false);
}

void VeskRemoteConfig::SetDefaults() {
    // The assignment empties the map of earlier entries, and later layers overwrite equal keys:
    // with "45" in the settings and "60" from the project, interstitialFrequency goes from "30" to
    // "45" and ends as "60".
    defaultValues = {{"timeBeforeFirstInterstitial", "10"},
                     {"interstitialFrequency", "30"},
                     {"maxGameCountForInterstitial", "3"},
                     {"delayBetweenRewardedVideoAndInterstitial", "5"}};
    if (const VeskFrameworkSettings* settings = FrameworkSettings())
        for (const ConfigDetails& entry : settings->DefaultValues)
            defaultValues[entry.Key] = entry.Value;
    for (const auto& [key, value] : projectDefaults)
        defaultValues[key] = value;
    service.SetDefaults(defaultValues);
}

void VeskRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    for (const auto& [key, value] : defaults) {
        // Stored twice: defaultValues takes effect now, while projectDefaults lets the rebuild
        // during Init put the entry back.
        projectDefaults[key] = value;
        defaultValues[key] = value;
    }
    service.SetDefaults(defaultValues);
}

void VeskRemoteConfig::FetchDataAsync() {
    if (const VeskFrameworkSettings* settings = FrameworkSettings())
        service.SetUrl(settings->RemoteConfigUrl);
    std::weak_ptr<bool> self = alive;
    service.FetchAsync(CacheExpiration, [this, self](const FetchResult& result) {
        if (self.lock()) FetchComplete(result);
    });
}

void VeskRemoteConfig::FetchComplete(const FetchResult&) {
    // The outcome does not matter: a failed fetch makes the configuration ready just the same.
    Complete("Completed by Fetch but Game is already started!");
}

void VeskRemoteConfig::CompleteTimeout() {
    // Complete tests this too, but testing it here keeps the time-out warnings out of the log
    // after a completed fetch.
    if (isInitialized) {
        engine::Log::Info("Completed by Timeout but Game is already fetched!");
        return;
    }
    // A warning, so that tools that show only warnings (the simulator) say why the start waited.
    engine::Log::Warning("Completed by Timeout!");
    engine::Log::Warning(fmt::format("Remote configuration from {} did not answer within {:g} s; the "
                                     "defaults are used",
                                     engine::net::RedactedUrl(service.Url()), TimeoutSeconds));
    Complete(nullptr);
}

void VeskRemoteConfig::Complete(const char* lateLine) {
    if (isInitialized) {
        if (lateLine) engine::Log::Info(lateLine);
        return;
    }
    // Set before the callback runs, and followed by activation, so that GetValue already returns
    // real values inside the callback.
    isInitialized = true;
    service.Activate();
    // The member is emptied before the call, so the callback and whatever it captured are released
    // once it has run.
    if (onComplete) std::exchange(onComplete, nullptr)();
}

VeskConfigValue VeskRemoteConfig::GetValue(const std::string& key) const {
    if (started && !isInitialized) return VeskConfigValue("", false);
    std::optional<std::string> text = service.GetValue(key);
    // The default travels with the text, so a numeric read of "abc" can still fall back to it.
    return VeskConfigValue(text.value_or(""), text.has_value(), service.DefaultOf(key));
}

void VeskRemoteConfig::DebugLog(const std::string& message) const {
    VeskLog::Log(TAG, message);
}

} // namespace VeskGames::Framework
