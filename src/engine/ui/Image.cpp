/*
 * Turns an image into at most one quad for the draw list. Populate keeps the whole rectangle as
 * shapeRect beside the part DrawnPart leaves, so the default rounding does not change with the
 * fill.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine::ui {

namespace {
/// Corner radius of sprite rectangles: a share of the shorter side, at most a fixed size.
constexpr float SpriteRounding = 0.25f;
constexpr float MaxSpriteRadius = 40;
} // namespace

Rect Image::DrawnPart(const Rect& whole) const {
    if (type != ImageType::Filled) return whole;
    const float share = fillAmount > 0 ? std::min(fillAmount, 1.0f) : 0.0f; // NaN counts as empty
    const float width = whole.width * share;
    // Filling from the right moves the left edge: x -100, width 200 and share 0.25 give x 50,
    // width 50.
    const float x = fillOrigin == FillOrigin::Left ? whole.x : whole.xMax() - width;
    return {x, whole.y, width, whole.height};
}

void Image::Populate(UiDrawList& out, float groupAlpha) const {
    const RectTransform& rt = rectTransform();
    UiQuad q;
    q.shapeRect = rt.rect();
    q.rect = DrawnPart(q.shapeRect);
    if (q.rect.width <= 0 || q.rect.height <= 0) return;
    const bool shaped = !sprite.empty() || cornerRadius > 0 || softness > 0;
    q.shape = shaped ? UiShape::RoundedRect : UiShape::Rect;
    // An explicit radius wins over the sprite default, which is 15 for a 100 by 60 sprite and
    // stops at 40 for a 400 by 300 one.
    if (cornerRadius > 0)
        q.cornerRadius = cornerRadius;
    else if (!sprite.empty())
        q.cornerRadius =
            std::min(SpriteRounding * std::min(q.shapeRect.width, q.shapeRect.height), MaxSpriteRadius);
    q.softness = softness > 0 ? softness : 0.0f; // NaN counts as crisp
    q.mapping = rt.screenMapping();
    q.color = {color.r, color.g, color.b, color.a * groupAlpha};
    q.sprite = sprite;
    out.Add(q);
}

} // namespace engine::ui
