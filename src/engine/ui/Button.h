// A control that raises onClick when it is tapped; it shrinks a little while pressed.
#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button final : public Selectable {
public:
    Button() { pressedScale = 0.92f; }
    Event<> onClick;

protected:
    void OnClick() override { onClick.Invoke(); }
};

} // namespace engine::ui
