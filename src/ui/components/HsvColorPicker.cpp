/*
 * Keeps the chosen colour as one HSV value: SetColor replaces it, Nudge shifts one channel, and
 * both end in Refresh, which repaints the swatch and the bars.
 */
#include "ui/components/HsvColorPicker.h"

#include "engine/ui/Image.h"

#include <cmath>

namespace VeskGames::StandardUiComponents {

void HsvColorPicker::SetColor(engine::Color color) {
    hsv = ColorHSV(color);
    Refresh();
}

void HsvColorPicker::Nudge(Channel channel, float delta) {
    switch (channel) {
    case Channel::Hue:
        // Subtracting the floor wraps in both directions: 0.98 + 0.05 gives 0.03, and 0.02 - 0.05
        // gives 0.97.
        hsv.h = hsv.h + delta - std::floor(hsv.h + delta);
        break;
    case Channel::Saturation:
        hsv.s = engine::Mathf::Clamp01(hsv.s + delta);
        break;
    case Channel::Value:
        hsv.v = engine::Mathf::Clamp01(hsv.v + delta);
        break;
    }
    Refresh();
}

void HsvColorPicker::Refresh() {
    if (engine::ui::Image* image = swatch.get()) image->color = Color();
    if (engine::ui::Image* bar = hueBar.get()) bar->fillAmount = hsv.h;
    if (engine::ui::Image* bar = saturationBar.get()) bar->fillAmount = hsv.s;
    if (engine::ui::Image* bar = valueBar.get()) bar->fillAmount = hsv.v;
}

} // namespace VeskGames::StandardUiComponents
