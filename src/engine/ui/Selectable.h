// Base of the UI controls a touch can press: buttons and toggles. A control takes a press when it
// is interactable, enabled and active and every canvas group above allows interaction; a touch
// that is pressed and released over the same control clicks it. While pressed, the control's
// scale is multiplied by pressedScale; the release puts it back unless someone changed it meanwhile.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Selectable : public Component {
public:
    bool interactable = true;
    float pressedScale = 1;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // Driven by the UI input of the runtime.
    void Press();
    void Release();
    void Click();

    void OnDisable() override { Release(); }

protected:
    virtual void OnClick() = 0;

private:
    bool pressed_ = false;
    Vector3 scaleBeforePress_, scaleWhilePressed_;
};

} // namespace engine::ui
