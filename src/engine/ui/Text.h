// A UI text in the embedded font: UTF-8 with inline icons written as <sprite=N>, laid out inside
// the element's rectangle. Icon N shows the picture of entry N of the runtime's inline sprite
// table, or a disc of the entry's colour without one. The layout is kept until the text, the
// size, the settings or the rectangle change.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <vector>

namespace engine::ui {

struct InlineSprite {
    std::string picture; // empty: a disc of the stand-in colour
    Color standIn = Color::White();
};

class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    float lineSpacing = 1;
    /// A dark rim around the glyphs so the text reads over any background; 0 draws none.
    float outlineWidth = 0;
    Color outlineColor{0.106f, 0.141f, 0.251f, 0.85f};

    const TextLayout& layout() const;
    /// Width of the widest line without wrapping, and the height of the laid-out lines.
    float preferredWidth() const { return layout().preferredWidth; }
    float preferredHeight() const { return layout().preferredHeight; }
    void Populate(UiDrawList& out, float groupAlpha) const override;

    /// The inline icons of every text in this runtime, by index (none until set).
    static void SetInlineSprites(std::vector<InlineSprite> sprites);
    static InlineSprite InlineSpriteAt(int index);

private:
    TextSettings Settings() const;

    mutable TextLayout layout_;
    mutable std::string laidText_;
    mutable TextSettings laidSettings_;
    mutable bool laidOut_ = false;
};

} // namespace engine::ui
