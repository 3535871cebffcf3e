#include "ui/components/CustomToggle.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/utils/VeskExtensionMethods.h"

namespace VeskGames::StandardUiComponents {

engine::Color CustomToggle::DefaultOnBG() {
    return VeskExtensionMethods::ToColor(0xEAFAE7FFu); // 234, 250, 231, 255
}

engine::Color CustomToggle::DefaultOffBG() {
    return VeskExtensionMethods::ToColor(0xF3F3F3FFu); // 243, 243, 243, 255
}

engine::ui::Toggle* CustomToggle::toggle() const {
    if (!_toggle) _toggle = GetComponent<engine::ui::Toggle>();
    return _toggle.get();
}

// Listening from creation, not only from the first frame: a popup that opens and is initialised
// in one call still sends its first state through the change handler.
void CustomToggle::Awake() {
    Listen();
}

void CustomToggle::Start() {
    Listen();
}

void CustomToggle::Listen() {
    if (valueChanged.Active()) return;
    if (engine::ui::Toggle* control = toggle())
        valueChanged = control->onValueChanged.Subscribe([this](bool isOn) { OnToggleValueChanged(isOn); });
}

void CustomToggle::Initialize(bool isToggleOn) {
    Listen();
    if (engine::ui::Toggle* control = toggle()) control->SetIsOn(isToggleOn);
    // The change handler may have started a slide; the switch still shows its end state now.
    engine::Transform* end = (isToggleOn ? ballOnPosition : ballOffPosition).get();
    if (ball && end) ball->SetPosition(end->position());
    if (background) background->color = isToggleOn ? onBG : offBG;
    SetLabels(isToggleOn ? 0.0f : 1.0f);
}

void CustomToggle::OnToggleValueChanged(bool isToggleOn) {
    if (isToggleOn)
        SetOn(SlideTime, SlideDelay);
    else
        SetOff(SlideTime, SlideDelay);
    if (OnValueChanged) OnValueChanged(isToggleOn);
}

void CustomToggle::SetOn(float duration, float delay) {
    Slide(0, 1, duration, delay);
}

void CustomToggle::SetOff(float duration, float delay) {
    Slide(1, 0, duration, delay);
}

void CustomToggle::Slide(float from, float to, float duration, float delay) {
    engine::Tween::Kill(this);
    engine::Tween::Value<float>(from, to, duration, [this](float onShare) { ShowAt(onShare); })
        .SetDelay(delay)
        .SetTarget(this);
    // The labels follow the off share: 1 - from, fading out over a shorter time.
    engine::Tween::Value<float>(1 - from, 1 - to, LabelFadeShare * duration,
                                [this](float offAlpha) { SetLabels(offAlpha); })
        .SetDelay(delay)
        .SetTarget(this);
}

void CustomToggle::ShowAt(float onShare) {
    if (background) background->color = engine::Color::LerpUnclamped(offBG, onBG, onShare);
    if (ball && ballOffPosition && ballOnPosition) {
        engine::Vector3 p = ball->position();
        p.x = engine::Mathf::LerpUnclamped(ballOffPosition->position().x, ballOnPosition->position().x,
                                           onShare);
        ball->SetPosition(p);
    }
}

void CustomToggle::SetLabels(float offAlpha) {
    if (offText) offText->color.a = offAlpha;
    if (onText) onText->color.a = 1 - offAlpha;
}

} // namespace VeskGames::StandardUiComponents
