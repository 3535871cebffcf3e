// A named scene object: a Transform, an active flag, a tag, a physics layer and components.
// Objects belong to a scene; GameObject::Create puts new ones in the active scene.
#pragma once

#include <cstdint>

#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;
class Transform;

class GameObject final : public Object {
public:
    /// A new active object with a Transform in the given scene (the active scene when null).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// First live component of type T (or derived), or null.
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsLive(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsLive(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first through the children, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SetActive(bool on);
    bool activeSelf() const { return activeSelf_; }
    /// Works activeInHierarchy() out again for this object and everything under it; the engine
    /// calls it whenever an active flag or a parent changes.
    void RefreshHierarchyActivity();
    bool activeInHierarchy() const { return activeInHierarchy_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    /// Moves the object (and its children) to another scene; used by survive-load.
    void MoveToScene(Scene* target);

protected:
    void DestroyNow() override;
    void DestroyLater() override;

private:
    friend class Transform;
    friend class SceneManager;
    friend class Component;
    friend struct Lifecycle;
    GameObject() = default;
    static bool IsLive(const Component* c);
    void Attach(std::unique_ptr<Component> c);
    void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true; // kept up to date by RefreshHierarchyActivity()
    bool destroyPending_ = false;
};

} // namespace engine
