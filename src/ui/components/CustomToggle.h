// An animated on/off switch on a toggle control: the knob slides between two marked places, the
// background changes colour and the "off" and "on" labels cross-fade. Every change of the
// control's state passes through here and is passed on through OnValueChanged.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class Text;
class Toggle;
} // namespace engine::ui

namespace VeskGames::StandardUiComponents {

class CustomToggle : public engine::Component {
public:
    /// Seconds of the slide after a change, and the wait before it.
    static constexpr float SlideTime = 0.2f;
    static constexpr float SlideDelay = 0.05f;
    /// The labels cross-fade in this share of the slide's time.
    static constexpr float LabelFadeShare = 0.65f;

    std::function<void(bool)> OnValueChanged;
    engine::Ref<engine::Transform> ball;
    engine::Ref<engine::Transform> ballOffPosition;
    engine::Ref<engine::Transform> ballOnPosition;
    engine::Ref<engine::ui::Text> offText;
    engine::Ref<engine::ui::Text> onText;
    engine::Ref<engine::ui::Image> background;
    /// A pale green.
    engine::Color onBG = DefaultOnBG();
    /// A light grey.
    engine::Color offBG = DefaultOffBG();

    static engine::Color DefaultOnBG();
    static engine::Color DefaultOffBG();

    /// The toggle control on the same object.
    engine::ui::Toggle* toggle() const;
    /// Sets the control's state and shows it without animation; the change still reaches the
    /// change handler.
    void Initialize(bool isToggleOn);
    void SetOn(float duration, float delay);
    void SetOff(float duration, float delay);

    void Awake() override;
    void Start() override;

private:
    /// Listens to the control's changes (once).
    void Listen();
    void OnToggleValueChanged(bool isToggleOn);
    /// Slides from one end (0 off, 1 on) to the other.
    void Slide(float from, float to, float duration, float delay);
    void ShowAt(float onShare);
    void SetLabels(float offAlpha);

    mutable engine::Ref<engine::ui::Toggle> _toggle;
    engine::Subscription valueChanged;
};

} // namespace VeskGames::StandardUiComponents
