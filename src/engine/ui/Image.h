// A coloured rectangle, or a named sprite drawn in the rectangle. A filled image shows only the
// share fillAmount (0…1) of its width, from the left or the right edge.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillOrigin { Left, Right };

class Image final : public Graphic {
public:
    /// Empty: a plain rectangle. A named sprite is its picture tinted by the colour, or a rounded
    /// rectangle of the colour while there is no such picture.
    std::string sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    /// Corner radius in local units. Above 0 it rounds a plain rectangle too (a button face); 0
    /// keeps plain rectangles square and gives sprite stand-ins the default rounding.
    float cornerRadius = 0;
    /// Width in local units over which the edge fades out (soft shadows); 0 is a crisp edge.
    float softness = 0;

    /// The part of a rectangle this image covers (the whole one unless filled).
    Rect DrawnPart(const Rect& whole) const;
    void Populate(UiDrawList& out, float groupAlpha) const override;
};

} // namespace engine::ui
