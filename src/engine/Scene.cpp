/*
 * Filters the owned objects down to the live ones and returns them in a fresh vector of non-owning
 * pointers, so creating objects while walking the result is harmless.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::GetAllGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroyed()) out.push_back(o.get());
    return out;
}

} // namespace engine
