/*
 * Creates scene objects, keeps their activity in step with their parents and moves them between
 * scenes. A scene owns its objects and an object owns its components, both through unique_ptr,
 * while the transform_ and scene_ members are plain pointers into that ownership. Destruction is
 * passed to Lifecycle, at once or through its queue.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Scene* scene) {
    SceneState& s = Lifecycle::State();
    if (!scene) scene = s.active;
    if (!scene) {
        // Objects made before any scene is loaded go to an implicit first scene.
        s.scenes.push_back(std::make_unique<Scene>("Untitled", s.nextHandle++));
        scene = s.active = s.scenes.back().get();
    }
    std::unique_ptr<GameObject> go(new GameObject());
    go->SetName(std::move(name));
    go->scene_ = scene;
    GameObject* raw = go.get();
    scene->objects_.push_back(std::move(go));
    auto transform = std::make_unique<Transform>();
    // Set before Attach() registers the component, so transform() is already valid by then.
    raw->transform_ = transform.get();
    raw->Attach(std::move(transform));
    return raw;
}

GameObject::~GameObject() = default;

bool GameObject::IsLive(const Component* c) {
    return !c->IsDestroyed();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Lifecycle::Register(raw);
}

// Works from the parent's stored flag, so it must run from the top down: each object updates its
// own flag before its children read it.
void GameObject::RefreshHierarchyActivity() {
    const Transform* parent = transform_->parent();
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (activeInHierarchy_ && !was) Lifecycle::NoteMayStart(this);
    for (Transform* child : transform_->children())
        child->gameObject().RefreshHierarchyActivity();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on || IsDestroyed()) return;
    // Switching on a child of an inactive parent changes activeSelf_ only: before and after are
    // both false, so Lifecycle is not told.
    bool before = activeInHierarchy();
    activeSelf_ = on;
    RefreshHierarchyActivity();
    bool after = activeInHierarchy();
    if (before != after) Lifecycle::HierarchyActivityChanged(this, after);
}

// An inactive object hides its whole subtree unless includeInactive is set. A false from fn ends
// the entire walk, not just one branch.
void GameObject::VisitHierarchy(bool includeInactive,
                                const std::function<bool(const GameObject&)>& fn) const {
    if (!includeInactive && !activeInHierarchy()) return;
    if (!fn(*this)) return;
    for (Transform* t : transform_->children()) {
        // Each level wraps the fn of the level above, so a false from a grandchild clears
        // keepGoing in every caller on the way up and no further sibling is visited.
        bool keepGoing = true;
        t->gameObject().VisitHierarchy(includeInactive,
                                       [&](const GameObject& g) { return keepGoing = fn(g); });
        if (!keepGoing) return;
    }
}

void GameObject::MoveToScene(Scene* target) {
    if (!target || target == scene_) return;
    auto& from = scene_->objects_;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() != this) continue;
        target->objects_.push_back(std::move(*it));
        // Erasing invalidates the iterator, so the loop has to end here. The object itself stays
        // at its address; only its ownership moved.
        from.erase(it);
        break;
    }
    scene_ = target;
    for (Transform* t : transform_->children())
        t->gameObject().MoveToScene(target);
}

void GameObject::DestroyNow() {
    Lifecycle::DestroyObjectNow(this);
}

void GameObject::DestroyLater() {
    // A second request in the same frame must not queue the object again.
    if (destroyPending_) return;
    destroyPending_ = true;
    Lifecycle::State().destroyQueue.emplace_back(this);
}

} // namespace engine
