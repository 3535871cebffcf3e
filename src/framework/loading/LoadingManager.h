// Scene loading of the app. The main scene holds the LoadingManager: when it starts it loads the
// permanent scenes next to the main scene, then the initial scene ("GameScene", the level), each
// only when it is not open already. LoadScene replaces the level: every pooled object goes back to
// the pooler first, the previous level is unloaded, and the new one is loaded once the unload is
// done, additively, and made the active scene (so objects made at run time land in it).
#pragma once

#include "engine/Event.h"
#include "engine/RecentLog.h"
#include "engine/Routine.h"
#include "framework/core/VKSingleton.h"

#include <functional>
#include <string>
#include <vector>

namespace VeskGames {

class LoadingManager : public VKSingleton<LoadingManager> {
public:
    /// Scene names loaded once, next to the main scene, in order.
    std::vector<std::string> PermanentScenes;
    std::string InitialScene = "GameScene";
    /// The level loaded last (or being loaded); unloaded before the next one.
    std::string PreviousScene;
    /// Load the initial scene through an asynchronous load awaited frame by frame.
    bool LoadAsync = false;

    /// Starts the reload routine on the manager. Without a manager (a lone game scene in tests and
    /// tools) the scene replaces the open ones.
    static void LoadScene(const std::string& name);
    static void LoadInitialScene();
    /// The latest names passed to LoadScene in this runtime, oldest first; Total() counts them all.
    static const engine::RecentLog<std::string>& LoadedScenes();
    /// Run when a manager is created, after the app-wide settings: the app starts its upgrades here.
    static void SetCreationHook(std::function<void()> hook);

    /// The manager is found on first access, so the singleton's own creation step is not used.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    virtual void Initialize();

private:
    static bool IsSceneOpen(const std::string& name);
    void LoadPermanentScenes();
    engine::Routine LoadSceneAsync(std::string nameOfScene);
    engine::Routine LoadSceneRoutine(std::string name);
    /// The level being loaded, made the active scene once it is.
    std::string sceneToActivate;
    engine::Subscription sceneLoadedSubscription;
};

} // namespace VeskGames
