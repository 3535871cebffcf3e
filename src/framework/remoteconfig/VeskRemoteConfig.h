// Remote configuration of the framework: built-in and project defaults, one fetch per launch, and
// readiness as soon as either the fetch comes back or 8 seconds of game time pass, whichever is
// first. Only the first of the two does the work (activation, then the readiness callback, once);
// the later one just logs. A fetch that comes back after the time-out is not activated in this run.
//
// Values are read through GetValue. Once Init has run and until readiness, every key reads as the
// empty text; a configuration that was never started (tests, tools) serves its defaults at once.
#pragma once

#include "framework/remoteconfig/RemoteConfigService.h"
#include "framework/remoteconfig/VeskConfigValue.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace VeskGames::Framework {

class VeskRemoteConfig {
public:
    static constexpr const char* TAG = "VeskRemoteConfig";
    /// Integer preference: 1 (or absent) until the first start-up has set the new user's properties.
    /// Kept apart from the player profile's "IsNewUser", which means the opposite.
    static constexpr const char* IsNewUserKey = "VeskRemoteConfig_IsNewUser";
    static constexpr float TimeoutSeconds = 8.0f;
    static constexpr std::chrono::seconds CacheExpiration{3 * 60 * 60};

    virtual ~VeskRemoteConfig() = default;

    /// Starts the time-out, sets the app analytics' user properties, the defaults and the fetch.
    /// consent is accepted and not used.
    virtual void Init(bool consent, std::function<void()> onCompleteParam);
    /// Rebuilds the defaults: the built-in ones, then the framework settings' DefaultValues in
    /// order, then those added through SetDefaults(map); hands them to the service.
    void SetDefaults();
    /// Adds project defaults (replacing equal keys) and hands the whole set to the service.
    void SetDefaults(const std::map<std::string, std::string>& defaults);
    void FetchDataAsync();
    /// Completion by time-out.
    void CompleteTimeout();
    /// A fresh value object per call (see the top of this file).
    VeskConfigValue GetValue(const std::string& key) const;

    const std::map<std::string, std::string>& Defaults() const { return defaultValues; }
    bool IsInitialized() const { return isInitialized; }
    RemoteConfigService& Service() { return service; }

    /// Backed by the preference IsNewUserKey: true when it holds 1 or is absent.
    static bool IsNewUser();
    static void SetIsNewUser(bool value);

protected:
    void DebugLog(const std::string& message) const;

private:
    void FetchComplete(const FetchResult& result);
    /// The shared shape of both completions; a completion after readiness only logs lateLine.
    void Complete(const char* lateLine);
    void SetUserProperties();

    std::map<std::string, std::string> defaultValues;
    std::map<std::string, std::string> projectDefaults;
    bool isInitialized = false;
    bool started = false;
    std::function<void()> onComplete;
    RemoteConfigService service;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace VeskGames::Framework
