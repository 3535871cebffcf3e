/*
 * Turns object trees built from layouts into working screens by adding handler components and
 * pointing their fields at named children. The loading overlay, the settings dialog and the
 * settings button each have a binder that takes the root object and returns the main handler. A
 * look-up that fails yields null, so a partial tree is still bound as far as it goes. The dialog's
 * template joins build and bind, so that each new dialog is bound before its root is handed out.
 */
#include "app/screens/CoreScreensBinding.h"

#include "app/screens/BindingParts.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UIManager.h"
#include "ui/components/CustomToggle.h"
#include "ui/components/LoadingProgressBarHandler.h"
#include "ui/components/SettingsButtonHandler.h"
#include "ui/popup/PopupSettings.h"
#include "ui/screens/LoadingUIHandler.h"

#include <string>
#include <utility>

namespace discturf {
namespace {

using binding::Child;
using binding::ComponentOf;
using binding::FindOrAdd;

// Passes null through, so it can wrap a Child call that may have found nothing.
engine::Transform* TransformOf(engine::GameObject* object) {
    return object ? &object->transform() : nullptr;
}

VeskGames::StandardUiComponents::CustomToggle* BindHapticToggle(engine::GameObject& toggleObject,
                                                                VeskGames::Popup::PopupSettings& popup) {
    // The engine Toggle is in place before CustomToggle is added, so it can already be found on
    // the object at that point.
    FindOrAdd<engine::ui::Toggle>(toggleObject);
    auto* toggle = FindOrAdd<VeskGames::StandardUiComponents::CustomToggle>(toggleObject);
    toggle->background = ComponentOf<engine::ui::Image>(Child(toggleObject, "Background"));
    toggle->ball = TransformOf(Child(toggleObject, "Ball"));
    toggle->ballOffPosition = TransformOf(Child(toggleObject, "OffPosition"));
    toggle->ballOnPosition = TransformOf(Child(toggleObject, "OnPosition"));
    toggle->offText = ComponentOf<engine::ui::Text>(Child(toggleObject, "OffText"));
    toggle->onText = ComponentOf<engine::ui::Text>(Child(toggleObject, "OnText"));
    // The callback holds a Ref and tests it on each change, so a switch that outlives its popup
    // does nothing. Assigning the callback replaces an earlier one, so binding again does not
    // notify the popup twice.
    engine::Ref<VeskGames::Popup::PopupSettings> owner = &popup;
    toggle->OnValueChanged = [owner](bool isOn) {
        if (VeskGames::Popup::PopupSettings* settings = owner.get()) settings->OnHapticToggle(isOn);
    };
    return toggle;
}

} // namespace

VeskGames::StandardScreens::LoadingUIHandler* BindLoading(engine::GameObject& loadingRoot) {
    auto* overlay = FindOrAdd<VeskGames::StandardScreens::LoadingUIHandler>(loadingRoot);
    if (engine::GameObject* bar = Child(loadingRoot, "Bar")) {
        auto* progress = FindOrAdd<LoadingProgressBarHandler>(*bar);
        progress->fillImage = ComponentOf<engine::ui::Image>(Child(*bar, "Fill"));
    }
    // Just the direct parent is asked for a UIManager, so the overlay must already hang below it
    // when this runs. A root without a parent is still bound and returned.
    if (engine::Transform* parent = loadingRoot.transform().parent())
        if (auto* manager = parent->gameObject().GetComponent<UIManager>()) manager->loadingUi = overlay;
    return overlay;
}

VeskGames::Popup::PopupSettings* BindPopupSettings(engine::GameObject& popupRoot) {
    auto* popup = FindOrAdd<VeskGames::Popup::PopupSettings>(popupRoot);
    if (engine::GameObject* background = Child(popupRoot, "Background")) {
        popup->background = background->GetComponent<engine::ui::Image>();
        popup->backgroundButton = FindOrAdd<engine::ui::Button>(*background);
    }
    engine::GameObject* content = Child(popupRoot, "Content");
    // Without Content the switch and the close button cannot be reached; the popup is returned
    // with its background parts alone.
    if (!content) return popup;
    popup->popupContent = content;
    if (engine::GameObject* toggle = Child(*content, "HapticToggle"))
        popup->hapticToggle = BindHapticToggle(*toggle, *popup);
    if (engine::GameObject* close = Child(*content, "CloseButton"))
        popup->CloseOn(*FindOrAdd<engine::ui::Button>(*close));
    return popup;
}

VeskGames::StandardUiComponents::SettingsButtonHandler* BindSettingsButton(engine::GameObject& button) {
    FindOrAdd<engine::ui::Button>(button);
    return FindOrAdd<VeskGames::StandardUiComponents::SettingsButtonHandler>(button);
}

// An empty buildTree or a failed build gives null, and bind is then skipped. bind itself must hold
// a function, since calling an empty one throws.
engine::Prefab BoundTemplate(engine::Prefab buildTree, std::function<void(engine::GameObject&)> bind) {
    return [buildTree = std::move(buildTree), bind = std::move(bind)](engine::Transform* parent) {
        engine::GameObject* root = buildTree ? buildTree(parent) : nullptr;
        if (root) bind(*root);
        return root;
    };
}

engine::Prefab PopupSettingsTemplate(engine::Prefab buildTree) {
    return BoundTemplate(std::move(buildTree), [](engine::GameObject& root) { BindPopupSettings(root); });
}

} // namespace discturf
