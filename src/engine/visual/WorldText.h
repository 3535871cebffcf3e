// A short text pinned to a point of the 3D world and drawn over the scene, upright and facing the
// screen whatever the camera's angle (a floating score, a label over a character). Its size is
// in pixels of the UI's reference screen, so it reads like the HUD's texts on every screen, and it
// grows with the object's scale, so a text can pop in by scaling its object. Only data: the view
// of the frame projects it and adds its glyphs.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class WorldText final : public Component {
public:
    std::string text;
    /// Em size in reference-screen pixels at scale 1.
    float fontSize = 64;
    Color color = Color::White();
    /// A rim of outlineColor this many reference pixels wide around the glyphs; 0 draws none.
    float outlineWidth = 0;
    Color outlineColor{0.106f, 0.141f, 0.251f, 0.85f};

    bool WantsFrameCalls() const override { return false; }
};

} // namespace engine
