/*
 * Brings scenes in and out around the main scene. Start opens the permanent scenes and then the
 * initial one; later LoadScene calls run a routine that returns pooled objects, waits for the
 * previous level to unload and loads the next. Activation is a separate step: the loading code
 * puts a name in sceneToActivate, and the handler subscribed in Awake activates that scene when
 * its load event arrives.
 */
#include "framework/loading/LoadingManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tween.h"
#include "framework/pooling/ObjectPooler.h"

namespace VeskGames {
namespace {
struct LoadingState {
    engine::RecentLog<std::string> loadedScenes;
    std::function<void()> creationHook;
};

LoadingState& Loading() {
    return engine::Runtime::Current().Get<LoadingState>();
}
} // namespace

void LoadingManager::SetCreationHook(std::function<void()> hook) {
    Loading().creationHook = std::move(hook);
}

const engine::RecentLog<std::string>& LoadingManager::LoadedScenes() {
    return Loading().loadedScenes;
}

void LoadingManager::Awake() {
    // The tween manager of the runtime is made now rather than by the first tween. Frame rate,
    // screen dimming and touch-to-mouse translation belong to the platform's main loop.
    engine::Tween::Manager();
    sceneLoadedSubscription =
        engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene* scene, engine::LoadSceneMode) {
            // Other loads, such as those of the permanent scenes, raise the same event; the name
            // check keeps them from becoming active.
            if (scene->name() != sceneToActivate) return;
            engine::SceneManager::SetActiveScene(scene);
            sceneToActivate.clear();
        });
    // A hook set after this point waits for the next manager to be created.
    if (const auto& hook = Loading().creationHook) hook();
}

void LoadingManager::Start() {
    LoadPermanentScenes();
    Initialize();
}

void LoadingManager::OnDestroy() {
    // The handler captures this, so it must be gone before the manager is.
    sceneLoadedSubscription.Reset();
    VKSingleton<LoadingManager>::OnDestroy();
}

void LoadingManager::Initialize() {
    LoadInitialScene();
}

bool LoadingManager::IsSceneOpen(const std::string& name) {
    return engine::SceneManager::GetSceneByName(name) != nullptr;
}

void LoadingManager::LoadPermanentScenes() {
    for (const std::string& name : PermanentScenes)
        if (!IsSceneOpen(name)) engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
}

void LoadingManager::LoadInitialScene() {
    LoadingManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("LoadingManager: no manager in the scenes; the initial scene is not loaded");
        return;
    }
    const std::string name = manager->InitialScene;
    if (!IsSceneOpen(name)) {
        // Set before the load starts, so the handler can match the name even if the event fires
        // during the call.
        manager->sceneToActivate = name;
        if (manager->LoadAsync)
            manager->StartCoroutine(manager->LoadSceneAsync(name));
        else
            engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    }
    // Recorded even when the scene was already open, so that the first LoadScene unloads it.
    manager->PreviousScene = name;
}

void LoadingManager::LoadScene(const std::string& name) {
    Loading().loadedScenes.Add(name);
    if (LoadingManager* manager = Instance()) {
        manager->StartCoroutine(manager->LoadSceneRoutine(name));
        return;
    }
    engine::SceneManager::LoadScene(name);
}

// The name is taken by value because the coroutine can outlive the call that passed it; a
// reference could dangle after the first wait.
engine::Routine LoadingManager::LoadSceneAsync(std::string nameOfScene) {
    auto load = engine::SceneManager::LoadSceneAsync(nameOfScene, engine::LoadSceneMode::Additive);
    while (!load->isDone())
        co_await engine::WaitFrame{};
}

engine::Routine LoadingManager::LoadSceneRoutine(std::string name) {
    const std::string previous = PreviousScene;
    // Pooled objects may sit under the level's objects; back under the pooler, they outlive it.
    ObjectPooler::CallAllPooledObjects(true);
    // The unload must finish first: reloading "GameScene" over itself would otherwise leave two
    // scenes of that name open.
    if (IsSceneOpen(previous)) {
        auto unload = engine::SceneManager::UnloadSceneAsync(previous);
        while (!unload->isDone())
            co_await engine::WaitFrame{};
    }
    sceneToActivate = name;
    engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    PreviousScene = name;
}

} // namespace VeskGames
