// Draws a named sprite tinted by a colour; higher sorting orders are drawn on top.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class SpriteRenderer final : public Component {
public:
    bool WantsFrameCalls() const override { return false; }
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
};

} // namespace engine
