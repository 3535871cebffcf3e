#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

namespace {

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
    if (!laidOut_ || laidText_ != text || !Same(settings, laidSettings_)) {
        layout_ = LayoutText(Font::Default(), text, settings);
        laidText_ = text;
        laidSettings_ = settings;
        laidOut_ = true;
    }
    return layout_;
}

Color Text::SpriteColor(int index) {
    switch (index) {
    case 0:
        return {1.0f, 0.78f, 0.16f, 1.0f}; // currency: gold
    case 1:
        return {0.62f, 0.62f, 0.62f, 1.0f}; // currency, grey form
    default:
        return Color::White();
    }
}

void Text::Populate(UiDrawList& out, float groupAlpha) const {
    const TextLayout& laid = layout();
    const ScreenMapping mapping = rectTransform().screenMapping();
    const Color tint{color.r, color.g, color.b, color.a * groupAlpha};
    for (const LaidGlyph& g : laid.glyphs) {
        if (g.box.width <= 0) continue; // blanks
        UiQuad q;
        q.shape = UiShape::Glyph;
        q.mapping = mapping;
        q.rect = q.shapeRect = g.box;
        q.color = tint;
        q.codepoint = g.codepoint;
        q.fontSize = fontSize;
        q.glyphOrigin = g.origin;
        out.Add(q);
    }
    for (const LaidSprite& s : laid.sprites) {
        const Color c = SpriteColor(s.index);
        UiQuad q;
        q.shape = UiShape::Circle;
        q.mapping = mapping;
        q.rect = q.shapeRect = s.box;
        q.color = {c.r, c.g, c.b, c.a * tint.a};
        q.spriteIndex = s.index;
        out.Add(q);
    }
}

} // namespace engine::ui
