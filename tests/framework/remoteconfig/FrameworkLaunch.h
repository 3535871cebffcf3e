// One launch of the framework: a fresh runtime whose first scene holds the framework handler
// (with usingForTesting, so readiness loads nothing), settings provided by the test, and the game
// time at which the remote configuration became ready.
#pragma once

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/core/VeskFrameworkHandler.h"
#include "framework/remoteconfig/ConfigServer.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace configtest {

using VeskGames::Framework::VeskFrameworkHandler;
using VeskGames::Framework::VeskRemoteConfig;

inline constexpr double Frame = 1.0 / 60.0;

inline VeskFrameworkSettings SettingsFor(const std::string& url) {
    VeskFrameworkSettings s;
    s.SceneToLoadOnReady = "Unused";
    s.RemoteConfigUrl = url;
    s.DefaultValues = {{"gameplayType", "0"}};
    s.LogLevel = VeskGames::Framework::VeskLogLevel::DEBUG;
    return s;
}

class FrameworkLaunch {
public:
    /// prefs: the store of this launch (a fresh memory store when null); wallClock: seconds since
    /// the epoch as this launch's wall clock.
    explicit FrameworkLaunch(const VeskFrameworkSettings& settings,
                             std::unique_ptr<engine::PreferenceStore> prefs = nullptr,
                             std::optional<std::int64_t> wallClock = std::nullopt) {
        if (prefs) rt->SetPrefs(std::move(prefs));
        if (wallClock)
            VeskGames::Framework::RemoteConfigService::SetWallClock([t = *wallClock] { return t; });
        VeskFrameworkSettings::Provide(settings);
        engine::SceneManager::RegisterScene("Framework", [](engine::Scene&) {
            engine::GameObject::Create("VeskFramework")
                ->AddComponent<VeskFrameworkHandler>()
                ->usingForTesting = true;
        });
        engine::SceneManager::LoadScene("Framework");
        NoteReadiness();
    }

    VeskRemoteConfig& Remote() { return *VeskFrameworkHandler::Instance()->RemoteService(); }
    bool Ready() { return Remote().IsInitialized(); }
    std::optional<double> ReadyAt() const { return readyAt_; }

    void Step() {
        rt->Step();
        NoteReadiness();
    }
    /// Frames until the game clock reaches seconds.
    void StepTo(double seconds) {
        while (engine::Time::timeAsDouble() < seconds - 1e-9)
            Step();
    }
    /// Waits in real time for the fetch's answer to be posted, then runs the frame that takes it.
    void TakeAnswer() {
        AwaitPosted();
        Step();
    }
    int LinesContaining(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : log.Entries())
            n += e.message.find(fragment) != std::string::npos;
        return n;
    }

    engine::RuntimeScope rt;
    engine::LogCapture log;

private:
    void NoteReadiness() {
        if (!readyAt_ && Ready()) readyAt_ = engine::Time::timeAsDouble();
    }
    std::optional<double> readyAt_;
};

} // namespace configtest
