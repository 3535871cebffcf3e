/*
 * Builds the start-up as a chain of registered scenes and then drives frames until a level is
 * ready. Registering stores a callback for each scene, and the first load starts the chain; from
 * there each scene's objects bring in the next. Settings are resolved once at registration and
 * carried inside the callbacks. Start comes before StepUntilStarted, which loads nothing itself
 * and just waits.
 */
#include "app/AppStart.h"

#include "app/GameSceneBuilder.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/net/MainThreadQueue.h"
#include "framework/core/VeskFrameworkHandler.h"
#include "framework/loading/LoadingManager.h"
#include "framework/pooling/ObjectPooler.h"
#include "game/economy/UpgradeManager.h"
#include "game/field/Splat.h"
#include "game/flow/GameManager.h"

#include <cstdlib>
#include <filesystem>

namespace discturf {

using engine::GameObject;
using engine::SceneManager;

namespace {
/// The profile's folder; empty without a profile.
std::string AnalyticsFolder(const std::string& profilePath) {
    if (profilePath.empty()) return {};
    const std::filesystem::path folder = std::filesystem::path(profilePath).parent_path();
    // A bare file name has an empty parent path, which would look like having no profile at all.
    // So "player.json" gives "." and "saves/player.json" gives "saves".
    return (folder.empty() ? std::filesystem::path(".") : folder).string();
}
} // namespace

std::string AppStart::ConfigUrl(const std::string& flagUrl) {
    if (!flagUrl.empty()) return flagUrl;
    const char* fromEnvironment = std::getenv(ConfigUrlVariable);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return fromEnvironment ? fromEnvironment : "";
}

void AppStart::RegisterScenes(const AppStartOptions& options) {
    const std::string url = ConfigUrl(options.configUrl);
    const std::string analyticsFolder = AnalyticsFolder(options.profilePath);
    // The strings are captured by value because the callback outlives this function's locals.
    SceneManager::RegisterScene(FrameworkScene, [url, analyticsFolder](engine::Scene&) {
        auto* handler =
            GameObject::Create("VeskFramework")->AddComponent<VeskGames::Framework::VeskFrameworkHandler>();
        handler->remoteConfigUrlOverride = url;
        handler->analyticsDirectory = analyticsFolder;
    });
    SceneManager::RegisterScene(MainScene, [](engine::Scene&) {
        auto* loading = GameObject::Create("LoadingManager")->AddComponent<VeskGames::LoadingManager>();
        loading->PermanentScenes = {PermanentScene};
        loading->InitialScene = GameScene;
    });
    SceneManager::RegisterScene(PermanentScene, [](engine::Scene&) {
        auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<VeskGames::ObjectPooler>();
        pooler->ItemsToPool.push_back(Splat::PoolItem());
    });
    VeskGames::LoadingManager::SetCreationHook([] { UpgradeManager::Initialize(); });
    if (options.registerGameScene)
        options.registerGameScene();
    else
        GameSceneBuilder::Register();
}

void AppStart::Start(const AppStartOptions& options) {
    RegisterScenes(options);
    SceneManager::LoadScene(FrameworkScene, engine::LoadSceneMode::Single);
}

bool AppStart::StepUntilStarted(engine::Runtime& runtime, double longestSeconds) {
    auto started = [] {
        // A null manager counts as not started, as does one still in LoadingLevel.
        GameManager* gm = GameManager::CurrentInstance();
        return gm && gm->CurrentState() != GameStates::LoadingLevel;
    };
    const double until = engine::Time::timeAsDouble() + longestSeconds;
    while (!started() && engine::Time::timeAsDouble() < until) {
        engine::net::MainThreadQueue::Current().WaitForPosted(std::chrono::milliseconds(1));
        runtime.Step();
    }
    // Asked again because the last step may have started the game just as the deadline passed.
    return started();
}

} // namespace discturf
