// An on/off control: a tap flips isOn and raises onValueChanged with the new value. The optional
// graphic (a check mark, say) is shown exactly while the toggle is on.
#pragma once

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle final : public Selectable {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Sets the state; onValueChanged is raised only when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override { ShowGraphic(); }

protected:
    void OnClick() override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = false;
};

} // namespace engine::ui
