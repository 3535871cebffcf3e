// A UI text in the embedded font: UTF-8 with inline icons written as <sprite=N> (0 is the
// currency icon, 1 its grey form), laid out inside the element's rectangle. The layout is kept
// until the text, the size, the settings or the rectangle change.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine::ui {

class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    float lineSpacing = 1;

    const TextLayout& layout() const;
    /// Width of the widest line without wrapping, and the height of the laid-out lines.
    float preferredWidth() const { return layout().preferredWidth; }
    float preferredHeight() const { return layout().preferredHeight; }
    void Populate(UiDrawList& out, float groupAlpha) const override;

    /// Colour of an inline icon (before the text's alpha).
    static Color SpriteColor(int index);

private:
    TextSettings Settings() const;

    mutable TextLayout layout_;
    mutable std::string laidText_;
    mutable TextSettings laidSettings_;
    mutable bool laidOut_ = false;
};

} // namespace engine::ui
