#include "engine/Lifecycle.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace engine {
namespace {
// The heap order of the start candidates: the one made first on top.
bool MadeLater(const SceneState::StartCandidate& a, const SceneState::StartCandidate& b) {
    return a.creationIndex > b.creationIndex;
}
} // namespace

SceneState& Lifecycle::State() {
    return Runtime::Current().Get<SceneState>();
}

WakeBatch::WakeBatch() {
    ++Lifecycle::State().wakeBatchDepth;
}

WakeBatch::~WakeBatch() {
    SceneState& s = Lifecycle::State();
    if (--s.wakeBatchDepth > 0) return;
    // Taken out first: a batch opened by one of these Awake calls wakes only its own components.
    auto queue = std::move(s.wakeQueue);
    s.wakeQueue.clear();
    for (auto& ref : queue) {
        if (Component* c = ref.get()) {
            c->wakeQueued_ = false;
            Lifecycle::Wake(c);
        }
    }
}

void Lifecycle::Register(Component* c) {
    SceneState& s = State();
    c->creationIndex_ = s.nextCreationIndex++;
    s.components.emplace_back(c);
    if (!dynamic_cast<Transform*>(c)) {
        if (c->WantsFrameCalls()) {
            s.behaviours.emplace_back(c);
            for (auto& callers : s.frameCallers)
                callers.emplace_back(c);
        }
        c->startsLater_ = true;
        NoteMayStart(c);
    }
    if (s.wakeBatchDepth > 0) {
        c->wakeQueued_ = true;
        s.wakeQueue.emplace_back(c);
    } else {
        Wake(c);
    }
}

bool Lifecycle::NeedsStart(const Component* c) {
    return !c->started_;
}
bool Lifecycle::HasStarted(const Component* c) {
    return c->started_;
}
void Lifecycle::MarkStarted(Component* c) {
    c->started_ = true;
}

void Lifecycle::NoteMayStart(Component* c) {
    if (!c->startsLater_ || c->started_ || c->startCandidate_) return;
    SceneState& s = State();
    c->startCandidate_ = true;
    SceneState::StartCandidate candidate{c->creationIndex_, Ref<Component>(c)};
    // During a pass, one made after the component being looked at is still reached by this pass;
    // one made before it waits for the next, as in a walk over the components in creation order.
    if (!s.startPass) {
        s.startCandidates.push_back(std::move(candidate));
    } else if (candidate.creationIndex > s.startCursor) {
        s.startCandidates.push_back(std::move(candidate));
        std::push_heap(s.startCandidates.begin(), s.startCandidates.end(), MadeLater);
    } else {
        s.laterStarts.push_back(std::move(candidate));
    }
}

void Lifecycle::NoteMayStart(GameObject* go) {
    for (auto& c : go->components_)
        NoteMayStart(c.get());
}

void Lifecycle::StartPending() {
    SceneState& s = State();
    if (s.startCandidates.empty() || s.startPass) return;
    s.startPass = true;
    std::make_heap(s.startCandidates.begin(), s.startCandidates.end(), MadeLater);
    while (!s.startCandidates.empty()) {
        std::pop_heap(s.startCandidates.begin(), s.startCandidates.end(), MadeLater);
        SceneState::StartCandidate next = std::move(s.startCandidates.back());
        s.startCandidates.pop_back();
        s.startCursor = next.creationIndex;
        Component* c = next.component.get();
        if (!c) continue;
        c->startCandidate_ = false;
        // One that cannot start yet comes back when it is woken, enabled or turned on.
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    s.startPass = false;
    s.startCandidates.swap(s.laterStarts);
}

void Lifecycle::Wake(Component* c) {
    if (c->IsBeingDestroyed() || !c->gameObject().activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        NoteMayStart(c);
        c->Awake();
        if (c->IsBeingDestroyed()) return;
    }
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject().activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

namespace {
// The snapshots of HierarchyActivityChanged, one pair per depth of its recursion (and of the hooks
// that change activity again), kept so that turning objects on and off allocates nothing once
// warm. A deque keeps each depth's lists in place while deeper ones are added.
struct ActivitySnapshots {
    struct Lists {
        std::vector<Ref<Component>> components;
        std::vector<Ref<GameObject>> children;
    };
    std::deque<Lists> byDepth;
    std::size_t depth = 0;
};

class SnapshotDepth {
public:
    SnapshotDepth() : snapshots(Runtime::Current().Get<ActivitySnapshots>()) {
        if (snapshots.depth == snapshots.byDepth.size()) snapshots.byDepth.emplace_back();
        lists = &snapshots.byDepth[snapshots.depth++];
        lists->components.clear();
        lists->children.clear();
    }
    ~SnapshotDepth() {
        lists->components.clear();
        lists->children.clear();
        --snapshots.depth;
    }
    SnapshotDepth(const SnapshotDepth&) = delete;
    SnapshotDepth& operator=(const SnapshotDepth&) = delete;
    ActivitySnapshots::Lists& Lists() { return *lists; }

private:
    ActivitySnapshots& snapshots;
    ActivitySnapshots::Lists* lists;
};
} // namespace

void Lifecycle::HierarchyActivityChanged(GameObject* go, bool nowActive) {
    // Snapshot: hooks may add components or children. A hook that flips the activity back ends
    // this pass; the nested change has already run the hooks for the new state.
    SnapshotDepth snapshot;
    std::vector<Ref<Component>>& comps = snapshot.Lists().components;
    for (auto& c : go->components_)
        comps.emplace_back(c.get());
    for (auto& ref : comps) {
        if (go->IsBeingDestroyed() || go->activeInHierarchy() != nowActive) return;
        Component* c = ref.get();
        if (!c || c->IsBeingDestroyed()) continue;
        if (nowActive) {
            if (!c->wakeQueued_) Wake(c);
        } else {
            Runtime::Current().Get<RoutineRunner>().StopAllOf(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    std::vector<Ref<GameObject>>& kids = snapshot.Lists().children;
    for (Transform* t : go->transform().children())
        kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (GameObject* child = k.get(); child && child->activeSelf())
            HierarchyActivityChanged(child, nowActive);
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* t : go->transform().children())
        CollectSubtree(&t->gameObject(), out);
}
} // namespace

// The disable half of destruction: OnDisable if enabled, and the component's routines stop.
void Lifecycle::Teardown(Component* c) {
    Runtime::Current().Get<RoutineRunner>().StopAllOf(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Lifecycle::DestroyComponentNow(Component* c) {
    if (c->IsBeingDestroyed()) return;
    c->MarkDestroying();
    Teardown(c);
    if (c->awoken_) c->OnDestroy();
    c->MarkDestroyed();
    GameObject* go = c->gameObject_;
    // While its object is being destroyed the component stays in the list the object's
    // destruction is walking; it is freed with the object.
    if (go->IsBeingDestroyed()) return;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        State().graveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void Lifecycle::DestroyObjectNow(GameObject* go) {
    if (go->IsBeingDestroyed()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* o : subtree)
        o->MarkDestroying();
    // Index loops: hooks may add components (they are destroyed too); components destroyed by
    // hooks stay in place, marked, so no index shifts.
    auto eachComponent = [&](auto&& fn) {
        for (GameObject* o : subtree)
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                if (Component* c = o->components_[i].get(); !c->IsBeingDestroyed()) fn(c);
    };
    eachComponent([](Component* c) { Teardown(c); });
    eachComponent([](Component* c) {
        c->MarkDestroying();
        Teardown(c); // for components added by an OnDisable
        if (c->awoken_) c->OnDestroy();
    });
    // Children given to the dying objects by their hooks go with them.
    std::vector<GameObject*> now;
    CollectSubtree(go, now);
    for (GameObject* o : now)
        if (!o->IsBeingDestroyed()) DestroyObjectNow(o);
    for (GameObject* o : subtree) {
        for (auto& c : o->components_)
            c->MarkDestroyed();
        o->MarkDestroyed();
    }
    go->transform().DetachFromParent();
    TakeFromScenes(subtree, State().graveyard);
}

void Lifecycle::TakeFromScenes(const std::vector<GameObject*>& objects,
                               std::vector<std::unique_ptr<Object>>& into) {
    // A few objects are looked up one by one; a big subtree (a pool, a scene's root) in one pass
    // over each scene, which keeps unloading linear in the number of objects.
    constexpr std::size_t LookUpLimit = 8;
    if (objects.size() <= LookUpLimit) {
        for (GameObject* o : objects)
            if (auto owned = TakeFromScene(o->scene_, o)) into.push_back(std::move(owned));
        return;
    }
    std::unordered_map<const GameObject*, std::size_t> place;
    std::vector<Scene*> scenes;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        place.emplace(objects[i], i);
        if (Scene* scene = objects[i]->scene_;
            scene && std::find(scenes.begin(), scenes.end(), scene) == scenes.end())
            scenes.push_back(scene);
    }
    std::vector<std::unique_ptr<GameObject>> taken(objects.size());
    for (Scene* scene : scenes) {
        auto& objs = scene->objects_;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < objs.size(); ++i) {
            if (auto it = place.find(objs[i].get()); it != place.end())
                taken[it->second] = std::move(objs[i]);
            else if (kept++ != i)
                objs[kept - 1] = std::move(objs[i]);
        }
        objs.resize(kept);
    }
    // Freed in the order of the subtree, as one by one.
    for (auto& owned : taken)
        if (owned) into.push_back(std::move(owned));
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
    // Every destroyed component passes through the graveyard or a dead scene.
    const bool anyDead = !s.graveyard.empty() || !s.deadScenes.empty();
    if (anyDead || s.frameCallsUnused) {
        for (std::size_t call = 0; call < s.frameCallers.size(); ++call)
            std::erase_if(s.frameCallers[call], [call](const Ref<Component>& r) {
                const Component* c = r.get();
                return !c || !c->UsesFrameCall(static_cast<FrameCall>(call));
            });
        s.frameCallsUnused = false;
    }
    if (!anyDead) return;
    auto dead = [](const Ref<Component>& r) { return !r.get(); };
    std::erase_if(s.components, dead);
    std::erase_if(s.behaviours, dead);
    std::erase_if(s.startCandidates, [](const SceneState::StartCandidate& e) { return !e.component.get(); });
    s.graveyard.clear();
    s.deadScenes.clear();
}

void Lifecycle::PerformUnload(const std::string& name) {
    SceneState& s = State();
    auto it =
        std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& sc) { return sc->name() == name; });
    if (it == s.scenes.end()) {
        Log::Error("Cannot unload scene '" + name + "': it is not loaded");
        return;
    }
    Scene* scene = it->get();
    // Objects made by OnDestroy hooks land in the dying scene too; a few passes take them as well.
    for (int pass = 0; pass < 8; ++pass) {
        auto roots = scene->GetRootGameObjects();
        if (roots.empty()) break;
        for (GameObject* root : roots)
            DestroyObjectNow(root);
    }
    scene->loaded_ = false;
    it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const auto& sc) { return sc.get() == scene; });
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
        Log::Error("Scene '" + name + "' is not registered; nothing was loaded");
        return;
    }
    if (mode == LoadSceneMode::Single) {
        std::vector<std::string> names;
        for (auto& sc : s.scenes)
            names.push_back(sc->name());
        for (auto& n : names)
            PerformUnload(n);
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
    if (s.processingLoads) return;
    s.processingLoads = true;
    while (!s.pending.empty()) {
        auto pending = std::move(s.pending);
        s.pending.clear();
        for (auto& p : pending) {
            if (p.unload)
                PerformUnload(p.name);
            else
                PerformLoad(p.name, p.mode);
            if (p.op) {
                p.op->done_ = true;
                p.op->completed.Invoke(p.op.get());
            }
        }
    }
    s.processingLoads = false;
}

void Lifecycle::SetApplicationPaused(bool paused) {
    SceneState& s = State();
    if (s.applicationPaused == paused) return;
    s.applicationPaused = paused;
    // Index loop: components made by a hook are appended and told too.
    for (std::size_t i = 0; i < s.behaviours.size(); ++i)
        if (Component* c = s.behaviours[i].get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Lifecycle::DestroyEverything() {
    SceneState* s = Runtime::Current().Find<SceneState>();
    if (!s) return;
    s->processingLoads = true; // loads asked for by shutdown hooks never happen
    for (std::size_t i = 0; i < s->behaviours.size(); ++i)
        if (Component* c = s->behaviours[i].get(); c && c->awoken_) c->OnApplicationQuit();
    std::vector<std::string> names;
    for (auto& sc : s->scenes)
        names.push_back(sc->name());
    for (auto& n : names)
        PerformUnload(n);
    if (s->dontDestroyOnLoad)
        for (GameObject* root : s->dontDestroyOnLoad->GetRootGameObjects())
            DestroyObjectNow(root);
    CompactComponents();
}

} // namespace engine
