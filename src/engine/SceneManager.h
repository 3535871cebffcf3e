// Scenes by name. A scene is built by a registered builder function (the data an editor would
// hold); loading runs the builder and then wakes every new component in creation order, so a
// component's Awake can see its whole scene. Loads and unloads asked for during a frame happen
// at the end of that frame; a Single load destroys every scene but the survive-load one.
#pragma once

#include "engine/Event.h"
#include "engine/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous load or unload; completed at the end of the frame it was asked in.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    Event<AsyncOperation*> completed;

private:
    friend class SceneManager;
    friend struct Lifecycle;
    bool done_ = false;
};

/// A template object: a factory that builds the object (and its children) under a parent.
using Prefab = std::function<GameObject*(Transform* parent)>;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    /// Loads at the end of the current frame (at once when called outside a frame).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    /// Unknown scene names are logged as errors and ignored.

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    /// The index-th loaded scene in load order, or null.
    static Scene* GetSceneAt(int index);
    /// The scene that holds objects marked to survive loads.
    static Scene& DontDestroyOnLoadScene();
    static void DontDestroyOnLoad(GameObject* go);

    /// Builds a template copy; its components wake after the whole copy exists.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
        return found;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
        return out;
    }
    static GameObject* Find(const std::string& objectName);

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<const std::string&>& sceneUnloaded();

private:
    static void ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& fn);
};

} // namespace engine
