// Internal bookkeeping of the scene graph of one runtime: loaded scenes, every component in
// creation order, wake-up batches, deferred destruction and pending scene loads.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes; // loaded, in load order
    std::unique_ptr<Scene> dontDestroyOnLoad;
    Scene* active = nullptr;
    int nextHandle = 1;
    std::vector<Ref<Component>> components; // every component in creation order, compacted at frame end
    std::vector<Ref<Component>> behaviours; // the same without transforms and data-only components
    /// Per frame call, the behaviours not yet known to leave it to the base version.
    std::array<std::vector<Ref<Component>>, FrameCallCount> frameCallers;
    bool frameCallsUnused = false; // a base frame call ran since the lists were last trimmed
    // Components whose Start has not run and that may be able to run it now: each joins when it is
    // made, woken, enabled or turned on (idle pooled objects, often many, wait elsewhere). A pass
    // starts them in creation order, as a walk over every component not yet started would.
    struct StartCandidate {
        std::uint64_t creationIndex;
        Ref<Component> component;
    };
    std::vector<StartCandidate> startCandidates; // a heap, soonest made on top, during a pass
    std::vector<StartCandidate> laterStarts;     // made before the pass's cursor: the next pass's
    bool startPass = false;
    std::uint64_t startCursor = 0; // creation index of the component the pass looks at
    std::uint64_t nextCreationIndex = 1;
    int wakeBatchDepth = 0;
    std::vector<Ref<Component>> wakeQueue;
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> destroyComponentQueue;
    std::vector<std::unique_ptr<Object>> graveyard; // destroyed, freed at frame end
    std::vector<std::unique_ptr<Scene>> deadScenes;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        bool unload;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<PendingLoad> pending;
    bool inFrame = false;
    bool processingLoads = false; // loads asked for meanwhile join the queue being worked off
    bool applicationPaused = false;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<const std::string&> sceneUnloaded;
};

struct Lifecycle {
    static SceneState& State();
    static void Wake(Component* c);
    static void Register(Component* c);
    /// Runs hooks while the object's activity in the hierarchy changes.
    static void HierarchyActivityChanged(GameObject* go, bool nowActive);
    static void DestroyObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void ProcessDestroyQueue();
    static void ProcessPendingLoads();
    static void PerformLoad(const std::string& name, LoadSceneMode mode);
    static void PerformUnload(const std::string& name);
    /// Runs Start for every waiting component that is now active and enabled.
    static void StartPending();
    /// Something happened that may let the component start (it is looked at by the next pass).
    static void NoteMayStart(Component* c);
    /// NoteMayStart for every component of the object.
    static void NoteMayStart(GameObject* go);
    /// Calls fn for every started, active and enabled component (not transforms) that may override
    /// the call, in creation order.
    template <class Fn> static void ForEachRunning(FrameCall call, Fn&& fn);
    static void CompactComponents();
    static void DestroyEverything();
    /// Tells every awake, active and enabled component (not transforms), in creation order, that
    /// the application was paused or resumed; nothing when the flag is unchanged.
    static void SetApplicationPaused(bool paused);
    static std::unique_ptr<GameObject> TakeFromScene(Scene* scene, GameObject* go);
    /// Takes the objects out of their scenes into into, in the order given.
    static void TakeFromScenes(const std::vector<GameObject*>& objects,
                               std::vector<std::unique_ptr<Object>>& into);
    static bool NeedsStart(const Component* c);
    static bool HasStarted(const Component* c);
    static void MarkStarted(Component* c);

private:
    static void Teardown(Component* c);
};

/// While alive, new components wait to be woken until the outermost batch ends.
class WakeBatch {
public:
    WakeBatch();
    ~WakeBatch();
    WakeBatch(const WakeBatch&) = delete;
    WakeBatch& operator=(const WakeBatch&) = delete;
};

template <class Fn> void Lifecycle::ForEachRunning(FrameCall call, Fn&& fn) {
    auto& callers = State().frameCallers[static_cast<std::size_t>(call)];
    // Index loop: components added during the pass are appended and visited too.
    for (std::size_t i = 0; i < callers.size(); ++i) {
        Component* c = callers[i].get();
        if (c && c->UsesFrameCall(call) && HasStarted(c) && c->isActiveAndEnabled()) fn(c);
    }
}

} // namespace engine
