// A colour picker of three steppers: hue, saturation and value, each on 0..1 (the hue wraps
// round, the others stop at their ends). The alpha of the colour it was given is kept. It shows
// the colour on its swatch and each channel as the fill of its bar.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/utils/ColorHSV.h"

namespace engine::ui {
class Image;
}

namespace VeskGames::StandardUiComponents {

class HsvColorPicker : public engine::Component {
public:
    enum class Channel { Hue, Saturation, Value };
    /// What one tap on a stepper adds or takes away.
    static constexpr float Step = 0.05f;

    engine::Ref<engine::ui::Image> swatch;
    engine::Ref<engine::ui::Image> hueBar;
    engine::Ref<engine::ui::Image> saturationBar;
    engine::Ref<engine::ui::Image> valueBar;

    engine::Color Color() const { return hsv.ToColor(); }
    ColorHSV Hsv() const { return hsv; }
    void SetColor(engine::Color color);
    /// Moves one channel by delta.
    void Nudge(Channel channel, float delta);

private:
    void Refresh();

    ColorHSV hsv{0, 0, 1, 1};
};

} // namespace VeskGames::StandardUiComponents
