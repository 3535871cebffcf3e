/*
 * Turns a text component into draw quads. Populate asks for the cached layout, maps it to the
 * screen, then adds the rim, the glyphs and finally the icons, so icons lie on top. The icon table
 * belongs to the current runtime and is shared by its texts, while each text keeps its own layout.
 */
#include "engine/ui/Text.h"

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <utility>

namespace engine::ui {

namespace {

// Floats are compared exactly, so the smallest change of the rectangle or size causes a new
// layout.
bool Same(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
           a.rect.width == b.rect.width && a.rect.height == b.rect.height && a.wordWrap == b.wordWrap &&
           a.lineSpacing == b.lineSpacing && a.horizontal == b.horizontal && a.vertical == b.vertical;
}

} // namespace

TextSettings Text::Settings() const {
    return {fontSize, rectTransform().rect(), wordWrap, lineSpacing, horizontal, vertical};
}

const TextLayout& Text::layout() const {
    const TextSettings settings = Settings();
    // The public fields can change without notice, so each call compares them with the copies
    // taken at the last layout.
    if (!laidOut_ || laidText_ != text || !Same(settings, laidSettings_)) {
        layout_ = LayoutText(Font::Default(), text, settings);
        laidText_ = text;
        laidSettings_ = settings;
        laidOut_ = true;
    }
    return layout_;
}

namespace {
struct InlineSpriteTable {
    std::vector<InlineSprite> sprites;
};
} // namespace

void Text::SetInlineSprites(std::vector<InlineSprite> sprites) {
    Runtime::Current().Get<InlineSpriteTable>().sprites = std::move(sprites);
}

InlineSprite Text::InlineSpriteAt(int index) {
    const auto& table = Runtime::Current().Get<InlineSpriteTable>().sprites;
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)]
                                                                : InlineSprite{};
}

void Text::Populate(UiDrawList& out, float groupAlpha) const {
    const TextLayout& laid = layout();
    const ScreenMapping mapping = rectTransform().screenMapping();
    // With color.a 0.5 and groupAlpha 0.5 this alpha is 0.25; an outline alpha of 0.8 then becomes
    // 0.2.
    const Color tint{color.r, color.g, color.b, color.a * groupAlpha};
    // The rim goes first, under every glyph, so one glyph's rim never covers its neighbour.
    if (outlineWidth > 0 && outlineColor.a > 0)
        out.AddGlyphs(laid, mapping,
                      {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * tint.a}, fontSize,
                      outlineWidth);
    out.AddGlyphs(laid, mapping, tint, fontSize);
    for (const LaidSprite& s : laid.sprites) {
        InlineSprite icon = InlineSpriteAt(s.index);
        // A picture keeps its own colours and takes only the text's alpha. This must be chosen
        // before the picture name is moved out below.
        const Color c = icon.picture.empty() ? icon.standIn : Color::White();
        UiQuad q;
        q.shape = UiShape::Circle;
        q.mapping = mapping;
        q.rect = q.shapeRect = s.box;
        q.color = {c.r, c.g, c.b, c.a * tint.a};
        q.spriteIndex = s.index;
        q.sprite = std::move(icon.picture);
        out.Add(q);
    }
}

} // namespace engine::ui
