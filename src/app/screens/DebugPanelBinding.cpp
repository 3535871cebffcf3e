/*
 * Wires the debug panel and the colour picker dialog to their widget trees: taps become calls on
 * the panel, the picker, the popup or the current DebugOptions, and texts and bars become handler
 * fields. Null passes down through the look-ups, so a missing row leaves its taps unlinked and its
 * field null while the rest is bound. Handlers are captured as engine::Ref and tested at tap time,
 * and EventLinks keeps each subscription on the tapped object.
 */
#include "app/screens/DebugPanelBinding.h"

#include "app/screens/BindingParts.h"

#include "app/screens/EventLinks.h"
#include "debug/DebugOptions.h"
#include "debug/DebugPanel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/components/HsvColorPicker.h"
#include "ui/popup/PopupColorPicker.h"

#include <functional>
#include <string>
#include <utility>

namespace discturf {
namespace {

using binding::Child;
using binding::ComponentOf;
using binding::FindOrAdd;
using Picker = VeskGames::StandardUiComponents::HsvColorPicker;

/// A tap on the object calls action; nothing when the object is missing.
void OnTap(engine::GameObject* object, std::function<void()> action) {
    // Keep appends and replaces nothing, so link an action to an object once; a second link makes
    // one tap call it twice.
    if (!object) return;
    EventLinks::Keep(*object, FindOrAdd<engine::ui::Button>(*object)->onClick.Subscribe(std::move(action)));
}

/// The panel's call with a live panel only.
std::function<void()> PanelCall(DebugPanel& panel, std::function<void(DebugPanel&)> call) {
    // The wrapper takes no arguments and supplies the panel itself. The Ref is read at each tap,
    // so a tap after the panel is gone does nothing.
    return [owner = engine::Ref<DebugPanel>(&panel), call = std::move(call)] {
        if (DebugPanel* live = owner.get()) call(*live);
    };
}

/// A row of Minus, Value and Plus: the buttons step the option; the value text is returned.
engine::ui::Text* BindStepper(engine::GameObject* row, DebugPanel& panel, void (DebugPanel::*step)(int)) {
    // step is a member function pointer, which lets one helper serve the four numeric rows: with
    // StepLevel, Minus runs StepLevel(-1) and Plus runs StepLevel(1). A null row makes all three
    // look-ups null, so no tap is linked and null is returned.
    OnTap(Child(row, "Minus"), PanelCall(panel, [step](DebugPanel& p) { (p.*step)(-1); }));
    OnTap(Child(row, "Plus"), PanelCall(panel, [step](DebugPanel& p) { (p.*step)(1); }));
    return ComponentOf<engine::ui::Text>(Child(row, "Value"));
}

// Binds one row of the picker. bar refers to a field of the picker itself, so the caller decides
// which bar receives the Fill image; it is set to null when Bar or Fill is missing.
void BindChannel(engine::GameObject* row, Picker& picker, Picker::Channel channel,
                 engine::Ref<engine::ui::Image>& bar) {
    // Builds the tap action in two stages: the outer lambda takes the signed step, and the inner
    // one keeps its own copies of step, channel and Ref, so it stays valid after this function
    // returns.
    const auto nudge = [owner = engine::Ref<Picker>(&picker), channel](float delta) {
        return [owner, channel, delta] {
            if (Picker* live = owner.get()) live->Nudge(channel, delta);
        };
    };
    OnTap(Child(row, "Minus"), nudge(-Picker::Step));
    OnTap(Child(row, "Plus"), nudge(Picker::Step));
    bar = ComponentOf<engine::ui::Image>(Child(Child(row, "Bar"), "Fill"));
}
} // namespace

DebugPanel* BindDebugPanel(engine::GameObject& root) {
    auto* panel = FindOrAdd<DebugPanel>(root);
    // From here down the pointer form of Child is used. If Panel is missing, one warning names it
    // and the look-ups below it are quietly null, so the panel comes back with null texts and no
    // linked taps.
    engine::GameObject* content = Child(&root, "Panel");
    panel->content = content;
    engine::GameObject* sheet = Child(content, "Sheet");
    panel->difficultyText = ComponentOf<engine::ui::Text>(Child(Child(sheet, "Difficulty"), "Value"));
    panel->currencyText = BindStepper(Child(sheet, "Currency"), *panel, &DebugPanel::StepCurrency);
    panel->levelText = BindStepper(Child(sheet, "Level"), *panel, &DebugPanel::StepLevel);
    panel->sensitivityText = BindStepper(Child(sheet, "Sensitivity"), *panel, &DebugPanel::StepSensitivity);
    panel->winThresholdText =
        BindStepper(Child(sheet, "WinThreshold"), *panel, &DebugPanel::StepWinThreshold);
    engine::GameObject* state = Child(sheet, "GameState");
    // The GameState object is itself the button, and its Value child supplies the text.
    OnTap(state, PanelCall(*panel, [](DebugPanel& p) { p.NextGameState(); }));
    panel->gameStateText = ComponentOf<engine::ui::Text>(Child(state, "Value"));
    // These two act on whatever DebugOptions::Current() returns at the moment of the tap, so they
    // need neither the panel nor a Ref.
    OnTap(Child(sheet, "ChangeMyColor"), [] { DebugOptions::Current().ChangeMyColor(); });
    OnTap(Child(sheet, "ClearPlayerPrefs"), [] { DebugOptions::Current().ClearPlayerPrefs(); });
    OnTap(Child(sheet, "CloseButton"), PanelCall(*panel, [](DebugPanel& p) { p.Close(); }));
    return panel;
}

VeskGames::Popup::PopupColorPicker* BindPopupColorPicker(engine::GameObject& popupRoot) {
    auto* popup = FindOrAdd<VeskGames::Popup::PopupColorPicker>(popupRoot);
    if (engine::GameObject* background = Child(&popupRoot, "Background")) {
        popup->background = background->GetComponent<engine::ui::Image>();
        popup->backgroundButton = FindOrAdd<engine::ui::Button>(*background);
    }
    engine::GameObject* content = Child(&popupRoot, "Content");
    // The background is bound before this return, so a dialog without Content still has its
    // background button.
    if (!content) return popup;
    popup->popupContent = content;
    popup->colorNameText = ComponentOf<engine::ui::Text>(Child(content, "ColorName"));
    if (engine::GameObject* pickerObject = Child(content, "Picker")) {
        auto* picker = FindOrAdd<Picker>(*pickerObject);
        picker->swatch = ComponentOf<engine::ui::Image>(Child(pickerObject, "Swatch"));
        BindChannel(Child(pickerObject, "Hue"), *picker, Picker::Channel::Hue, picker->hueBar);
        BindChannel(Child(pickerObject, "Saturation"), *picker, Picker::Channel::Saturation,
                    picker->saturationBar);
        BindChannel(Child(pickerObject, "Value"), *picker, Picker::Channel::Value, picker->valueBar);
        popup->picker = picker;
    }
    OnTap(Child(content, "ApplyButton"), [owner = engine::Ref<VeskGames::Popup::PopupColorPicker>(popup)] {
        if (auto* live = owner.get()) live->OnApplyTap();
    });
    return popup;
}

engine::Prefab PopupColorPickerTemplate(engine::Prefab buildTree) {
    return [buildTree = std::move(buildTree)](engine::Transform* parent) {
        engine::GameObject* root = buildTree ? buildTree(parent) : nullptr;
        if (root) BindPopupColorPicker(*root);
        return root;
    };
}

} // namespace discturf
