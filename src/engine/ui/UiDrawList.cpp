/*
 * Collects the frame's quads by letting each graphic that is not fully transparent add its own, in
 * the order the canvases visit them.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void UiDrawList::Gather() {
    // Quads added earlier are dropped, so AddText must come after Gather to be kept.
    quads_.clear();
    Canvas::ForEachGraphic([this](Graphic& g, const GroupState& state) {
        if (state.alpha > 0) g.Populate(*this, state.alpha);
    });
}

void UiDrawList::AddText(std::string_view text, const TextSettings& settings, Color color) {
    // Origin (0, 0) with unit axes: local point (12, 5) is pixel (12, 5).
    const ScreenMapping screen{{0, 0}, {1, 0}, {0, 1}};
    AddGlyphs(LayoutText(Font::Default(), text, settings), screen, color, settings.fontSize);
}

void UiDrawList::AddGlyphs(const TextLayout& laid, const ScreenMapping& mapping, Color color, float fontSize,
                           float outline) {
    for (const LaidGlyph& g : laid.glyphs) {
        if (g.box.width <= 0) continue; // blanks
        UiQuad q;
        q.shape = UiShape::Glyph;
        q.mapping = mapping;
        q.rect = q.shapeRect = g.box;
        q.color = color;
        q.codepoint = g.codepoint;
        q.fontSize = fontSize;
        q.glyphOrigin = g.origin;
        q.outline = outline;
        Add(q);
    }
}

} // namespace engine::ui
