// A loaded scene: the objects it owns, in creation order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    /// Live objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Every live object, in creation order.
    std::vector<GameObject*> GetAllGameObjects() const;

private:
    friend class SceneManager;
    friend struct Lifecycle;
    friend class GameObject;
    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace engine
