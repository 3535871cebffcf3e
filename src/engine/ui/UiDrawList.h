// What the UI shows this frame, gathered from the root canvases without touching the GPU: quads in
// drawing order (later ones on top). Each quad carries the mapping of its node's local units to
// screen pixels, so scaled or turned elements stay exact; the renderer turns shapes and glyphs
// into pixels.
#pragma once

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class UiShape {
    Rect,        // plain colour
    RoundedRect, // an image with a corner radius or a soft edge, or a named sprite's stand-in
    Circle,      // stand-in of an inline text icon without a picture
    Glyph,       // a character of the UI font
};

struct UiQuad {
    UiShape shape = UiShape::Rect;
    ScreenMapping mapping;  // local units → screen pixels
    Rect rect;              // the part drawn, local units
    Rect shapeRect;         // the whole shape the part is cut from (a fill cuts without reshaping)
    float cornerRadius = 0; // local units
    float softness = 0;     // shapes: width of the edge's fade, local units (0: crisp)
    Color color;            // canvas group alpha included
    // Glyphs: the character, its em size and its origin on the baseline, local units.
    std::uint32_t codepoint = 0;
    float fontSize = 0;
    Vector2 glyphOrigin;
    float outline = 0;   // glyphs: drawn this much bolder, local units (a text's outline pass)
    int spriteIndex = 0; // inline icons: which one
    /// Picture drawn in the rectangle, tinted by the colour; the shape stands in when it is empty
    /// or the renderer has no picture of that name.
    std::string sprite;
};

class UiDrawList {
public:
    /// Lays out every root canvas and rebuilds the list from their visible graphics.
    void Gather();
    void Add(const UiQuad& quad) { quads_.push_back(quad); }
    /// A text in the default font placed straight in screen pixels, without any canvas (notices
    /// shown before the game's UI exists).
    void AddText(std::string_view text, const TextSettings& settings, Color color);
    /// The glyphs of a laid-out text, placed through mapping, in one colour; with an outline,
    /// each glyph is drawn that much bolder (the rim a text's glyphs are then drawn over).
    void AddGlyphs(const TextLayout& laid, const ScreenMapping& mapping, Color color, float fontSize,
                   float outline = 0);
    const std::vector<UiQuad>& quads() const { return quads_; }
    void Clear() { quads_.clear(); }

private:
    std::vector<UiQuad> quads_;
};

} // namespace engine::ui
