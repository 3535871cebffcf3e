// How the game starts, with or without a window: the framework scene (the framework handler) is
// loaded first; once the remote configuration is ready the handler loads the main scene, whose
// LoadingManager adds the permanent scene (the object pooler) and then "GameScene", where the
// GameManager enters MainMenu, or Gameplay while the tutorial is unfinished.
//
//   AppStartOptions options;
//   options.configUrl = flagValue; // --config-url
//   AppStart::Start(options);
//   AppStart::StepUntilStarted(runtime); // the game scene is in MainMenu or Gameplay
#pragma once

#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace discturf {

struct AppStartOptions {
    /// The --config-url flag; empty falls back to $DISCTURF_CONFIG_URL, then to the settings asset.
    std::string configUrl;
    /// The player profile file; the analytics file is written beside it. Empty: no analytics file.
    std::string profilePath;
    /// Registers "GameScene"; empty registers the game's own (GameSceneBuilder).
    std::function<void()> registerGameScene;
};

class AppStart {
public:
    static constexpr const char* FrameworkScene = "VeskFrameworkScene";
    static constexpr const char* MainScene = "MainScene";
    static constexpr const char* PermanentScene = "PermanentScene";
    static constexpr const char* GameScene = "GameScene";
    static constexpr const char* ConfigUrlVariable = "DISCTURF_CONFIG_URL";

    /// The URL the remote configuration comes from: the flag, else the environment variable, else
    /// empty (the settings asset decides).
    static std::string ConfigUrl(const std::string& flagUrl);
    /// Registers the app's scenes in the current runtime.
    static void RegisterScenes(const AppStartOptions& options);
    /// Registers the scenes and loads the framework scene.
    static void Start(const AppStartOptions& options);
    /// Runs frames of 1/60 s until the game scene's GameManager has left LoadingLevel, for at most
    /// longestSeconds of game time (a fetch in flight needs real time too: each frame without an
    /// answer waits up to a millisecond for one). False when the game did not start in time.
    static bool StepUntilStarted(engine::Runtime& runtime, double longestSeconds = 10.0);
};

} // namespace discturf
