/*
 * Builds popups from templates, opens them now or after a delay, and closes them by class or all
 * together. Opening goes from a template to BuildCopy, which makes an inactive child, then to
 * Place, which activates it, directly or through the OpenAfter coroutine. The shared state is
 * activePopups: a popup enters it before it is shown and leaves through its onRemoved callback, so
 * closing also reaches popups still waiting for their delay.
 */
#include "ui/PopupManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>

namespace VeskGames {

// The result points into popupTemplates, so it holds only until that vector changes.
const PopupTemplate* PopupManager::TemplateOf(std::type_index type) const {
    for (const PopupTemplate& candidate : popupTemplates)
        if (candidate.type == type) return &candidate;
    return nullptr;
}

Popup::PopupBase* PopupManager::Open(const PopupTemplate& popupTemplate, float delay, bool withoutAnimation) {
    Popup::PopupBase* popup = BuildCopy(popupTemplate);
    if (!popup) return nullptr;
    activePopups.emplace_back(popup);
    engine::Ref<PopupManager> self = this;
    // Captures a Ref instead of a bare this and asks it again on the call, so a popup removed
    // after the manager is gone does nothing here.
    popup->onRemoved = [self](Popup::PopupBase* closed) {
        if (PopupManager* manager = self.get()) manager->Forget(closed);
    };
    if (withoutAnimation) {
        Place(*popup);
        popup->transform().SetLocalScale(engine::Vector3::One());
        popup->ShowInstantly();
    } else {
        // Runs at once up to its wait, so a popup without delay is open when Show returns.
        StartCoroutine(OpenAfter(popup, delay));
    }
    return popup;
}

Popup::PopupBase* PopupManager::BuildCopy(const PopupTemplate& popupTemplate) {
    if (!popupTemplate.build) {
        engine::Log::Error("PopupManager: the template of " + popupTemplate.typeName +
                           " has nothing to build; no popup is shown");
        return nullptr;
    }
    const engine::Prefab& build = popupTemplate.build;
    engine::GameObject* copy = engine::SceneManager::Instantiate(
        [&build](engine::Transform* parent) {
            engine::GameObject* built = build(parent);
            // Inactive until it opens: its components wake then, not while it waits for a delay.
            if (built) built->SetActive(false);
            return built;
        },
        &transform());
    if (!copy) return nullptr;
    for (Popup::PopupBase* candidate : copy->GetComponents<Popup::PopupBase>()) {
        // The class must match exactly; a subclass is passed over too. The static_cast in Show<T>
        // relies on this.
        if (std::type_index(typeid(*candidate)) != popupTemplate.type) continue;
        copy->SetName(popupTemplate.typeName);
        return candidate;
    }
    engine::Log::Error("PopupManager: the template of " + popupTemplate.typeName + " builds no " +
                       popupTemplate.typeName + "; no popup is shown");
    // This copy never entered activePopups, so no later close would reach it.
    engine::Object::DestroyImmediate(copy);
    return nullptr;
}

void PopupManager::Place(Popup::PopupBase& popup) {
    engine::Transform& t = popup.transform();
    if (t.parent() != &transform()) t.SetParent(&transform(), false);
    t.SetLocalPosition(engine::Vector3::Zero());
    popup.gameObject().SetActive(true);
}

// Takes the popup as a Ref because it can be destroyed during the wait, when a bare pointer would
// dangle.
engine::Routine PopupManager::OpenAfter(engine::Ref<Popup::PopupBase> popup, float delay) {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    Popup::PopupBase* waiting = popup.get();
    if (!waiting || waiting->IsClosing()) co_return; // closed while it waited
    Place(*waiting);
    waiting->Show(ShowDuration);
}

// Also drops entries whose popup is already gone, so dead Refs are cleared whenever a popup is
// removed.
void PopupManager::Forget(const Popup::PopupBase* popup) {
    std::erase_if(activePopups, [popup](const engine::Ref<Popup::PopupBase>& open) {
        return !open || open.get() == popup;
    });
}

bool PopupManager::HideFirst(std::type_index type) {
    PopupManager* manager = Instance();
    if (!manager) return false;
    for (const auto& open : manager->activePopups) {
        Popup::PopupBase* popup = open.get();
        if (popup && std::type_index(typeid(*popup)) == type) {
            // Return straight after Close: closing can end in Forget, which erases from the vector
            // this loop walks.
            popup->Close(0);
            return true;
        }
    }
    return false;
}

void PopupManager::CloseAllPopups() {
    PopupManager* manager = Instance();
    if (!manager) return;
    // Works on a copy, since a Close that ends in Forget would erase from activePopups during the
    // walk. Opened as A, B, C, they close as C, B, A.
    const std::vector<engine::Ref<Popup::PopupBase>> open = manager->activePopups;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (Popup::PopupBase* popup = it->get()) popup->Close(0);
}

int PopupManager::ActivePopupCount() {
    PopupManager* manager = Instance();
    if (!manager) return 0;
    return static_cast<int>(std::count_if(manager->activePopups.begin(), manager->activePopups.end(),
                                          [](const engine::Ref<Popup::PopupBase>& open) { return !!open; }));
}

void PopupManager::ReportNoManager(const std::string& typeName) {
    engine::Log::Error("PopupManager: there is no popup manager in the scene; " + typeName + " is not shown");
}

void PopupManager::ReportMissingTemplate(const std::string& typeName) {
    engine::Log::Error(
        "PopupManager: " + typeName +
        " is not in the popup template list; add its template to PopupManager's popupTemplates");
}

} // namespace VeskGames
