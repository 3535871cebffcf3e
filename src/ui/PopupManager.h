// Popups laid over the current screen, opened by class. The manager keeps one template per popup
// class and opens a fresh copy, as its own child, for every Show<T>; it tracks the open popups in
// opening order (including those still waiting for a delayed opening) and closes them.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/core/TypeName.h"
#include "framework/core/VKSingleton.h"
#include "ui/PopupTemplate.h"
#include "ui/popup/PopupBase.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace VeskGames {

class PopupManager : public VKSingleton<PopupManager> {
public:
    /// Seconds of an animated opening.
    static constexpr float ShowDuration = 0.25f;

    /// The templates, at most one per class is used (the first).
    std::vector<PopupTemplate> popupTemplates;

    template <class T> void AddTemplate(engine::Prefab build) {
        popupTemplates.push_back(PopupTemplate::Of<T>(std::move(build)));
    }

    /// Opens a copy of the template of class exactly T after delay seconds (at once when 0), with
    /// or without its opening animation; null when there is no such template.
    template <class T> static T* Show(float delay, bool withoutAnimation) {
        static_assert(std::is_base_of_v<Popup::PopupBase, T>, "popups derive from PopupBase");
        PopupManager* manager = Instance();
        if (!manager) {
            ReportNoManager(TypeNameOf<T>());
            return nullptr;
        }
        const PopupTemplate* found = manager->TemplateOf(typeid(T));
        if (!found) {
            ReportMissingTemplate(TypeNameOf<T>());
            return nullptr;
        }
        // Open gives only a popup of exactly the template's class.
        return static_cast<T*>(manager->Open(*found, delay, withoutAnimation));
    }
    /// A template of class exactly T exists.
    template <class T> static bool ContainsPopup() {
        PopupManager* manager = Instance();
        return manager && manager->TemplateOf(typeid(T));
    }
    /// Closes the first open popup of class exactly T; false when none is open.
    template <class T> static bool Hide() { return HideFirst(typeid(T)); }
    /// Closes every open popup, the last opened first.
    static void CloseAllPopups();
    static bool HasActivePopup() { return ActivePopupCount() > 0; }
    static int ActivePopupCount();
    /// The open popups in opening order.
    const std::vector<engine::Ref<Popup::PopupBase>>& ActivePopups() const { return activePopups; }

private:
    const PopupTemplate* TemplateOf(std::type_index type) const;
    Popup::PopupBase* Open(const PopupTemplate& popupTemplate, float delay, bool withoutAnimation);
    Popup::PopupBase* BuildCopy(const PopupTemplate& popupTemplate);
    /// Activates the copy as the manager's child at the manager's origin.
    void Place(Popup::PopupBase& popup);
    engine::Routine OpenAfter(engine::Ref<Popup::PopupBase> popup, float delay);
    void Forget(const Popup::PopupBase* popup);
    static bool HideFirst(std::type_index type);
    static void ReportNoManager(const std::string& typeName);
    static void ReportMissingTemplate(const std::string& typeName);

    std::vector<engine::Ref<Popup::PopupBase>> activePopups;
};

} // namespace VeskGames
