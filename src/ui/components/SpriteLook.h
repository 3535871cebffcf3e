// What an image shows in one state: a named picture and the tint it is drawn with. Two states
// that share a picture (or have none yet and draw the tinted stand-in shape) still look apart.
#pragma once

#include "engine/Math.h"
#include "engine/ui/Image.h"

#include <string>

namespace VeskGames::StandardUiComponents {

struct SpriteLook {
    std::string sprite;
    engine::Color tint = engine::Color::White();

    void ApplyTo(engine::ui::Image& image) const {
        image.sprite = sprite;
        image.color = tint;
    }
    bool IsShownBy(const engine::ui::Image& image) const {
        return image.sprite == sprite && image.color == tint;
    }
};

} // namespace VeskGames::StandardUiComponents
