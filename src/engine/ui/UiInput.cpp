/*
 * Turns the frame's touches into presses, releases and clicks of controls. The constructor hooks
 * ProcessTouches in after input sampling. A beginning touch is hit-tested and its control
 * remembered by finger; the end of that touch looks the control up again, releases it and may
 * click it.
 */
#include "engine/ui/UiInput.h"

#include "engine/FrameHooks.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine::ui {

namespace {

/// The control on the object or its nearest ancestor that has one.
Selectable* ControlAt(Graphic* hit) {
    // A disabled control is passed over and the search goes on upwards. An enabled but
    // non-interactable one ends it, so PressTarget gives null instead of pressing a parent.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

} // namespace

UiInput::UiInput() {
    Input::Feed().overUiTest = [](Vector2 screen) { return IsOverUi(screen); };
    // The hook captures this, so the object must outlive it at the same address.
    Runtime::Current().Get<FrameHooks>().Add(FramePhase::AfterInput, [this] { ProcessTouches(); });
}

UiInput& UiInput::Install() {
    return Runtime::Current().Get<UiInput>();
}

Graphic* UiInput::Raycast(Vector2 screen) {
    Graphic* top = nullptr;
    Canvas::ForEachGraphic([&](Graphic& g, const GroupState& state) {
        if (g.raycastTarget && state.blocksRaycasts && state.alpha > 0 &&
            g.rectTransform().ContainsScreenPoint(screen))
            top = &g; // later graphics are drawn over earlier ones
    });
    return top;
}

Selectable* UiInput::PressTarget(Vector2 screen) {
    Selectable* control = ControlAt(Raycast(screen));
    return control && control->IsInteractable() ? control : nullptr;
}

void UiInput::ProcessTouches() {
    const std::vector<Touch> touches = Input::touches(); // handlers may run any code
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            // A finger may begin again while its last press is still recorded; that control is
            // released first, or it would stay pressed.
            if (auto old = pressed_.find(touch.fingerId); old != pressed_.end() && old->second)
                old->second->Release();
            pressed_.erase(touch.fingerId);
            if (Selectable* target = PressTarget(touch.position)) {
                target->Press();
                pressed_[touch.fingerId] = target;
            }
            continue;
        }
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) continue;
        auto it = pressed_.find(touch.fingerId);
        if (it == pressed_.end()) continue;
        Selectable* pressed = it->second.get();
        // The entry goes before Release and Click run, so no handler meets a finished press in the
        // map.
        pressed_.erase(it);
        if (!pressed) continue; // destroyed while held
        pressed->Release();
        if (touch.phase == TouchPhase::Ended && PressTarget(touch.position) == pressed) pressed->Click();
    }
}

} // namespace engine::ui
