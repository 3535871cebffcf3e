/*
 * Measures UI elements, tests visibility and scrolls views, mostly by combining engine queries.
 * ScrollToCenter gets its target from GetScrollToCenter, which measures the element in the
 * viewport's units with TransformBoundsTo and turns the gap into scroll shares with
 * NormalizeScrollDistance. The visibility overloads end in the camera's own view test.
 */
#include "framework/utils/UiExtensions.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/utils/VeskExtensionMethods.h"

#include <cmath>

namespace VeskGames {

using engine::Rect;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;

Rect UiExtensions::SimpleRect(const engine::Transform& t) {
    const engine::Vector3 p = t.position();
    const RectTransform* rect = t.gameObject().GetComponent<RectTransform>();
    if (!rect) return {p.x, p.y, 0, 0};
    // The position is in screen pixels, so the size is taken there too (canvas units times the
    // scale down the hierarchy).
    const engine::Vector3 scale = t.lossyScale();
    const Vector2 size = rect->size();
    // A mirrored element has a negative scale, so the absolute value keeps the size from going
    // negative.
    return {p.x, p.y, std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
}

bool UiExtensions::IsVisibleToCamera(engine::Vector3 point, const CameraProjection* camera) {
    // The null check comes first, so a missing camera means not visible instead of a crash.
    return camera && camera->IsInView(point);
}

bool UiExtensions::IsVisibleToCamera(const engine::Transform* t, const CameraProjection* camera) {
    return t && IsVisibleToCamera(t->position(), camera);
}

Rect UiExtensions::TransformBoundsTo(const RectTransform& source, const RectTransform& target) {
    return engine::ui::BoundsIn(source, target);
}

float UiExtensions::NormalizeScrollDistance(const ScrollRect& scrollRect, int axis, float distance) {
    const float hidden = scrollRect.HiddenLength(axis);
    // Content that fits the viewport has no hidden length, and the check avoids dividing by zero.
    return hidden > 0 ? distance / hidden : 0.0f;
}

// Works on the current scroll state, so the result is an absolute position. With 400 units hidden
// and a target centred 100 to the right of the view centre, the offset is -100 and its share
// -0.25, so the horizontal position rises by 0.25.
Vector2 UiExtensions::GetScrollToCenter(const ScrollRect& scrollRect, const RectTransform& target) {
    const Vector2 viewCentre = scrollRect.viewRect().rect().center();
    const Vector2 targetCentre = TransformBoundsTo(target, scrollRect.viewRect()).center();
    // Moving the content by the offset centres the target; that lowers the position by its share.
    const Vector2 offset = viewCentre - targetCentre;
    const float x = scrollRect.horizontalNormalizedPosition() -
                    NormalizeScrollDistance(scrollRect, ScrollRect::Horizontal, offset.x);
    const float y = scrollRect.verticalNormalizedPosition() -
                    NormalizeScrollDistance(scrollRect, ScrollRect::Vertical, offset.y);
    // A target near the edge of the content may need a position outside the range; clamping stops
    // at the edge and leaves it off centre.
    return {engine::Mathf::Clamp01(x), engine::Mathf::Clamp01(y)};
}

void UiExtensions::ScrollToCenter(ScrollRect& scrollRect, const RectTransform& target) {
    // Both axes are worked out before either is set, so the first move cannot affect the second
    // measurement.
    const Vector2 position = GetScrollToCenter(scrollRect, target);
    scrollRect.SetHorizontalNormalizedPosition(position.x);
    scrollRect.SetVerticalNormalizedPosition(position.y);
}

void UiExtensions::SetAlpha(engine::ui::Graphic& graphic, float alpha) {
    // Changes opacity alone and does not clamp it.
    graphic.color.a = alpha;
}

void UiExtensions::SetColorV(engine::ui::Graphic& graphic, float value) {
    graphic.color = VeskExtensionMethods::V(graphic.color, value);
}

void UiExtensions::SetColorS(engine::ui::Graphic& graphic, float saturation) {
    graphic.color = VeskExtensionMethods::S(graphic.color, saturation);
}

} // namespace VeskGames
