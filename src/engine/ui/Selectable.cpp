/*
 * Presses and releases a control by scaling its transform and putting the scale back, and passes a
 * click on only while the control is interactable.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupState::At(gameObject()).interactable;
}

void Selectable::Press() {
    // A second press must not save the already scaled value as the original.
    if (pressed_) return;
    pressed_ = true;
    Transform& t = transform();
    scaleBeforePress_ = t.localScale();
    scaleWhilePressed_ = scaleBeforePress_ * pressedScale;
    t.SetLocalScale(scaleWhilePressed_);
}

void Selectable::Release() {
    if (!pressed_) return;
    pressed_ = false;
    Transform& t = transform();
    // Scale 2 with pressedScale 0.5 was set to 1; any other value found here stays.
    if (t.localScale() == scaleWhilePressed_) t.SetLocalScale(scaleBeforePress_);
}

void Selectable::Click() {
    if (IsInteractable()) OnClick();
}

} // namespace engine::ui
