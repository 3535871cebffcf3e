/*
 * Static front to the SceneState that Lifecycle holds. Loads and unloads become entries in its
 * pending list, which Lifecycle works off, while look-ups read the scene and component lists
 * directly. Objects that survive loads sit in a separate scene outside the scenes list, so
 * counting, indexing and finding scenes by name pass over it.
 */
#include "engine/SceneManager.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Lifecycle::State().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return Lifecycle::State().builders.contains(name);
}

namespace {
// Shares one operation between the caller and the pending entry. Outside a frame the list is
// processed before this returns, so the caller can subscribe to completed only afterwards and has
// to look at isDone() as well.
std::shared_ptr<AsyncOperation> Queue(const std::string& name, LoadSceneMode mode, bool unload) {
    SceneState& s = Lifecycle::State();
    auto op = std::make_shared<AsyncOperation>();
    s.pending.push_back({name, mode, unload, op});
    if (!s.inFrame) Lifecycle::ProcessPendingLoads();
    return op;
}
} // namespace

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Queue(name, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Queue(name, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return Queue(name, LoadSceneMode::Additive, true);
}

Scene* SceneManager::GetActiveScene() {
    return Lifecycle::State().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // A refused scene leaves the active one as it was.
    if (!scene || !scene->isLoaded()) return false;
    Lifecycle::State().active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Lifecycle::State().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    return static_cast<int>(Lifecycle::State().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = Lifecycle::State().scenes;
    return index >= 0 && index < static_cast<int>(scenes.size())
               ? scenes[static_cast<std::size_t>(index)].get()
               : nullptr;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    SceneState& s = Lifecycle::State();
    // Created on first use with handle 0; before that the pointer is null, which Find has to allow
    // for.
    if (!s.dontDestroyOnLoad) s.dontDestroyOnLoad = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    return *s.dontDestroyOnLoad;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    if (go->transform().parent()) {
        Log::Warning("'" + go->name() + "' is not a root object: its root '" +
                     go->transform().root()->gameObject().name() + "' survives scene loads instead");
        // Whole trees move, because SetParent keeps a child in its parent's scene: for a chain A >
        // B > C, passing C moves A and with it the other two.
        go = &go->transform().root()->gameObject();
    }
    go->MoveToScene(&DontDestroyOnLoadScene());
}

GameObject* SceneManager::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate was given an empty template");
        return nullptr;
    }
    // Must be opened before the factory runs and stay open until the return, so that components
    // wake only once the copy is complete and under its parent.
    WakeBatch batch;
    GameObject* go = prefab(parent);
    // Covers a factory that ignored its parent argument; passing false keeps the local values, so
    // the template's placement is read relative to the parent.
    if (go && parent && go->transform().parent() != parent) go->transform().SetParent(parent, false);
    return go;
}

// Returns the first active match: loaded scenes in list order, objects in creation order within
// each, and the survive-load scene last. Inactive objects are passed over even when the name fits.
GameObject* SceneManager::Find(const std::string& objectName) {
    SceneState& s = Lifecycle::State();
    auto search = [&](Scene* sc) -> GameObject* {
        for (GameObject* g : sc->GetAllGameObjects())
            if (g->name() == objectName && g->activeInHierarchy()) return g;
        return nullptr;
    };
    for (auto& sc : s.scenes)
        if (GameObject* g = search(sc.get())) return g;
    return s.dontDestroyOnLoad ? search(s.dontDestroyOnLoad.get()) : nullptr;
}

void SceneManager::ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& fn) {
    SceneState& s = Lifecycle::State();
    // Walks by index and reads the size anew on each turn, so fn may cause components to be added
    // without breaking the loop. Empty slots are skipped, and fn ends the walk by returning false.
    for (std::size_t i = 0; i < s.components.size(); ++i) {
        Component* c = s.components[i].get();
        if (!c) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (!fn(c)) return;
    }
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Lifecycle::State().sceneLoaded;
}
Event<const std::string&>& SceneManager::sceneUnloaded() {
    return Lifecycle::State().sceneUnloaded;
}

} // namespace engine
