// Puts the scene's world texts on the screen: each active text's world point is projected with
// the frame's camera to screen pixels (origin bottom left, as the UI's), and its glyphs, laid out
// centred on that point, join a UI draw list. Sizes follow the UI's scale, so a world text of
// font size 64 matches a HUD text of size 64. An outline is drawn as the glyphs repeated around
// the text in the outline colour.
#pragma once

#include "engine/Math.h"
#include "engine/ui/UiDrawList.h"
#include "render/core/SceneCamera.h"

namespace engine {
class WorldText;
}

namespace discturf {

class WorldTextDrawing {
public:
    /// Adds every active, enabled world text with something to show, in creation order; returns
    /// how many it added. A text behind the camera's clip range is left out.
    static int AddAll(engine::ui::UiDrawList& out, const render::CameraView& camera, engine::Vector2 screen);
    /// Adds one text drawn at screenPoint, pixelsPerUnit screen pixels per reference pixel.
    static void Add(engine::ui::UiDrawList& out, const engine::WorldText& text, engine::Vector2 screenPoint,
                    float pixelsPerUnit);
    /// Screen pixels per reference pixel: the first root canvas's factor, or the factor of a
    /// canvas of the reference size matching the width without one.
    static float UiScale(engine::Vector2 screen);
};

} // namespace discturf
