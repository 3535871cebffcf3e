// One popup template of the popup manager: what builds a fresh copy of the popup, and the exact
// class of the popup component the copy's root carries (the class Show<T> asks for).
#pragma once

#include "engine/SceneManager.h"
#include "framework/core/TypeName.h"
#include "ui/popup/PopupBase.h"

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace VeskGames {

struct PopupTemplate {
    /// Builds one copy under its parent; the copy's root carries the popup component.
    engine::Prefab build;
    std::type_index type = typeid(void);
    /// Short class name: the copies' object name.
    std::string typeName;

    /// A template of popups of class exactly T.
    template <class T> static PopupTemplate Of(engine::Prefab build) {
        static_assert(std::is_base_of_v<Popup::PopupBase, T>, "popups derive from PopupBase");
        return {std::move(build), typeid(T), TypeNameOf<T>()};
    }
};

} // namespace VeskGames
