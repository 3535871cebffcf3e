// The small look-ups every screen binder makes on a tree built from a layout: a named child (with
// a log line when it is missing), a component of an object that may be missing, and a component
// added when the object has none yet.
#pragma once

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <string>

namespace discturf::binding {

/// The named direct child, or null with a log line naming what is missing.
inline engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    if (engine::Transform* child = parent.transform().Find(name)) return &child->gameObject();
    engine::Log::Warning("Screen binding: '" + parent.name() + "' has no child '" + name + "'");
    return nullptr;
}

/// The same below a parent that may itself be missing (then quietly null).
inline engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return parent ? Child(*parent, name) : nullptr;
}

template <class T> T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T> T* FindOrAdd(engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return found;
    return object.AddComponent<T>();
}

} // namespace discturf::binding
