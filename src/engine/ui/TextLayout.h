// Line layout of a UI text: UTF-8 characters and inline icons written as <sprite=N>, placed with
// the glyph metrics of a font inside a rectangle. Lines break at "\n" and, with wrapping on, at
// spaces before a word that would cross the right edge (a word longer than a whole line is split
// between characters). An icon is a square one font size wide, centred on the band between the
// font's ascent and descent, and advances like a character of its width. Anything that is not a
// well-formed sprite tag is shown as written.
#pragma once

#include "engine/Math.h"
#include "engine/ui/Font.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 36;
    Rect rect;             // the area to fill, y up
    bool wordWrap = true;  // break lines at the right edge
    float lineSpacing = 1; // factor on the font's line height
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
};

struct LaidGlyph {
    std::uint32_t codepoint = 0;
    Vector2 origin; // on the baseline
    Rect box;       // ink box (empty for characters without ink)
    int line = 0;
};

struct LaidSprite {
    int index = 0;
    Rect box;
    int line = 0;
};

struct TextLine {
    float width = 0;    // without trailing spaces
    float baseline = 0; // y of the baseline
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs; // spaces included (they have no ink)
    std::vector<LaidSprite> sprites;
    std::vector<TextLine> lines;
    /// Width of the widest line without wrapping, and the height of the wrapped lines.
    float preferredWidth = 0;
    float preferredHeight = 0;
};

TextLayout LayoutText(const Font& font, std::string_view text, const TextSettings& settings);

} // namespace engine::ui
