#include "engine/Lifecycle.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>

namespace engine {

SceneState& Lifecycle::State() { return Runtime::Current().Get<SceneState>(); }

WakeBatch::WakeBatch() { ++Lifecycle::State().wakeBatchDepth; }

WakeBatch::~WakeBatch() {
    SceneState& s = Lifecycle::State();
    if (--s.wakeBatchDepth > 0) return;
    // Components added by Awake calls join the queue and are woken in the same pass.
    for (std::size_t i = 0; i < s.wakeQueue.size(); ++i)
        if (Component* c = s.wakeQueue[i].get()) Lifecycle::Wake(c);
    s.wakeQueue.clear();
}

void Lifecycle::Register(Component* c) {
    SceneState& s = State();
    c->creationIndex_ = s.nextCreationIndex++;
    s.components.emplace_back(c);
    if (s.wakeBatchDepth > 0) s.wakeQueue.emplace_back(c);
    else Wake(c);
}

bool Lifecycle::NeedsStart(const Component* c) { return !c->started_; }
bool Lifecycle::HasStarted(const Component* c) { return c->started_; }
void Lifecycle::MarkStarted(Component* c) { c->started_ = true; }

void Lifecycle::Wake(Component* c) {
    if (c->IsDestroyed() || !c->gameObject().activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->IsDestroyed()) return;
    }
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject().activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Lifecycle::HierarchyActivityChanged(GameObject* go, bool nowActive) {
    // Snapshot: hooks may add components or children.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        if (nowActive) {
            if (Lifecycle::State().wakeBatchDepth > 0 && !c->awoken_) continue; // woken by the batch
            Wake(c);
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Runtime::Current().Get<RoutineRunner>().StopAllOf(c);
            c->OnDisable();
        } else {
            Runtime::Current().Get<RoutineRunner>().StopAllOf(c);
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : go->transform().children()) kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (GameObject* child = k.get(); child && child->activeSelf()) HierarchyActivityChanged(child, nowActive);
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* t : go->transform().children()) CollectSubtree(&t->gameObject(), out);
}
} // namespace

void Lifecycle::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed()) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    Runtime::Current().Get<RoutineRunner>().StopAllOf(c);
    if (c->awoken_) c->OnDestroy();
    c->MarkDestroyed();
    auto& list = c->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        State().graveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void Lifecycle::DestroyObjectNow(GameObject* go) {
    if (go->IsDestroyed()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            Runtime::Current().Get<RoutineRunner>().StopAllOf(c.get());
        }
    }
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->awoken_ && !c->IsDestroyed()) c->OnDestroy();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->MarkDestroyed();
        o->MarkDestroyed();
    }
    go->transform().DetachFromParent();
    SceneState& s = State();
    for (GameObject* o : subtree)
        if (auto owned = TakeFromScene(o->scene_, o)) s.graveyard.push_back(std::move(owned));
}

std::unique_ptr<GameObject> Lifecycle::TakeFromScene(Scene* scene, GameObject* go) {
    if (!scene) return nullptr;
    auto& objs = scene->objects_;
    auto it = std::find_if(objs.begin(), objs.end(), [&](const auto& p) { return p.get() == go; });
    if (it == objs.end()) return nullptr;
    auto owned = std::move(*it);
    objs.erase(it);
    return owned;
}

void Lifecycle::ProcessDestroyQueue() {
    SceneState& s = State();
    while (!s.destroyQueue.empty() || !s.destroyComponentQueue.empty()) {
        auto comps = std::move(s.destroyComponentQueue);
        s.destroyComponentQueue.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        auto objs = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& r : objs)
            if (GameObject* g = r.get()) DestroyObjectNow(g);
    }
}

void Lifecycle::CompactComponents() {
    SceneState& s = State();
    std::erase_if(s.components, [](const Ref<Component>& r) { return !r.get(); });
    s.graveyard.clear();
    s.deadScenes.clear();
}

void Lifecycle::PerformUnload(const std::string& name) {
    SceneState& s = State();
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& sc) { return sc->name() == name; });
    if (it == s.scenes.end()) {
        Log::Error("Cannot unload scene '" + name + "': it is not loaded");
        return;
    }
    Scene* scene = it->get();
    for (GameObject* root : scene->GetRootGameObjects()) DestroyObjectNow(root);
    scene->loaded_ = false;
    auto owned = std::move(*it);
    s.scenes.erase(it);
    if (s.active == scene) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
    s.sceneUnloaded.Invoke(name);
    // Objects in the graveyard still point at the scene; keep it until they are freed.
    s.deadScenes.push_back(std::move(owned));
}

void Lifecycle::PerformLoad(const std::string& name, LoadSceneMode mode) {
    SceneState& s = State();
    auto builder = s.builders.find(name);
    if (builder == s.builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        std::vector<std::string> names;
        for (auto& sc : s.scenes) names.push_back(sc->name());
        for (auto& n : names) PerformUnload(n);
    }
    s.scenes.push_back(std::make_unique<Scene>(name, s.nextHandle++));
    Scene* scene = s.scenes.back().get();
    Scene* previousActive = s.active;
    if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
    {
        // New objects land in the scene being built.
        Scene* saved = s.active;
        s.active = scene;
        WakeBatch batch;
        builder->second(*scene);
        s.active = saved;
    }
    if (mode == LoadSceneMode::Additive && previousActive) s.active = previousActive;
    s.sceneLoaded.Invoke(scene, mode);
}

void Lifecycle::ProcessPendingLoads() {
    SceneState& s = State();
    while (!s.pending.empty()) {
        auto pending = std::move(s.pending);
        s.pending.clear();
        for (auto& p : pending) {
            if (p.unload) PerformUnload(p.name);
            else PerformLoad(p.name, p.mode);
            if (p.op) {
                p.op->done_ = true;
                p.op->completed.Invoke(p.op.get());
            }
        }
    }
}

void Lifecycle::DestroyEverything() {
    SceneState* s = Runtime::Current().Find<SceneState>();
    if (!s) return;
    for (auto& c : s->components)
        if (Component* comp = c.get()) comp->OnApplicationQuit();
    std::vector<std::string> names;
    for (auto& sc : s->scenes) names.push_back(sc->name());
    for (auto& n : names) PerformUnload(n);
    if (s->dontDestroyOnLoad)
        for (GameObject* root : s->dontDestroyOnLoad->GetRootGameObjects()) DestroyObjectNow(root);
    CompactComponents();
}

} // namespace engine
