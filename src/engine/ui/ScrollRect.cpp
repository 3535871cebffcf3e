/*
 * Scrolls content behind a view by following one finger at a time. Update picks the finger and
 * hands its moves to Drag, which converts them to the view's local units, moves the content along
 * each axis and clamps the result. The content's bounds are measured anew from the Transforms for
 * each calculation, so the clamp sees the move made just before it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

namespace {

float Along(Vector2 v, int axis) {
    return axis == ScrollRect::Horizontal ? v.x : v.y;
}
float Low(const Rect& r, int axis) {
    return axis == ScrollRect::Horizontal ? r.x : r.y;
}
float Length(const Rect& r, int axis) {
    return axis == ScrollRect::Horizontal ? r.width : r.height;
}
Vector2 OnAxis(int axis, float value) {
    return axis == ScrollRect::Horizontal ? Vector2{value, 0} : Vector2{0, value};
}

} // namespace

// The box in the local units of space that encloses the corners of source; it is larger than
// source when the two are rotated against each other. A space squashed to zero size gives an empty
// rectangle.
Rect BoundsIn(const RectTransform& source, const RectTransform& space) {
    const ScreenMapping mapping = space.screenMapping();
    // Starts inside out, so the first corner replaces both limits.
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
    for (Vector2 corner : source.GetWorldCorners()) {
        const std::optional<Vector2> local = mapping.ToLocal(corner);
        if (!local) return {};
        lo = {std::min(lo.x, local->x), std::min(lo.y, local->y)};
        hi = {std::max(hi.x, local->x), std::max(hi.y, local->y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform& ScrollRect::viewRect() const {
    return viewport ? *viewport : RectOf(gameObject());
}

Rect ScrollRect::ContentBounds() const {
    return content ? BoundsIn(*content, viewRect()) : Rect{};
}

float ScrollRect::HiddenLength(int axis) const {
    if (!content) return 0;
    // Zero or negative when the content fits in the view, which callers take as nothing to scroll.
    return Length(ContentBounds(), axis) - Length(viewRect().rect(), axis);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const float hidden = HiddenLength(axis);
    if (hidden <= 0) return 0;
    // 0 means the low edges (left or bottom) meet, 1 the high edges. A view from -100 of length
    // 200 over content from -250 of length 500 hides 300 and gives 150 / 300 = 0.5.
    return (Low(viewRect().rect(), axis) - Low(ContentBounds(), axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    const float hidden = HiddenLength(axis);
    if (hidden <= 0) return;
    // The inverse of NormalizedPosition: in the same example, 0.5 asks for a low edge at -100 -
    // 150 = -250.
    const float wantedLow = Low(viewRect().rect(), axis) - value * hidden;
    MoveContent(OnAxis(axis, wantedLow - Low(ContentBounds(), axis)));
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!content) return;
    // Under a canvas world positions are screen pixels, and the content's rectangle takes a move
    // of its Transform into its anchored position.
    const ScreenMapping mapping = viewRect().screenMapping();
    // A delta has no place, so only the axes are applied and the mapping's origin is left out.
    const Vector2 screenDelta = mapping.axisX * delta.x + mapping.axisY * delta.y;
    Transform& t = content->transform();
    t.SetPosition(t.position() + Vector3{screenDelta.x, screenDelta.y, 0});
}

void ScrollRect::Drag(Vector2 screenPosition, Vector2 screenDelta) {
    const ScreenMapping mapping = viewRect().screenMapping();
    const std::optional<Vector2> now = mapping.ToLocal(screenPosition);
    // Both ends of the move are mapped and subtracted, so the content keeps up with the finger at
    // any scale or rotation of the view.
    const std::optional<Vector2> before = mapping.ToLocal(screenPosition - screenDelta);
    if (!now || !before) return;
    const Vector2 delta = *now - *before;
    for (int axis : {Horizontal, Vertical}) {
        const bool enabled = axis == Horizontal ? horizontal : vertical;
        if (!enabled || HiddenLength(axis) <= 0) continue;
        MoveContent(OnAxis(axis, Along(delta, axis)));
        // Stops the content at its ends: a move that takes the position to 1.2 is pulled back to 1
        // within the same call.
        SetNormalizedPosition(axis, Mathf::Clamp01(NormalizedPosition(axis)));
    }
}

void ScrollRect::Update() {
    const auto& touches = Input::touches();
    // A finger can drop out of the list without an end phase having been seen here; holding on to
    // it would keep new touches from starting a drag.
    if (draggingFinger_ && std::none_of(touches.begin(), touches.end(),
                                        [&](const Touch& t) { return t.fingerId == *draggingFinger_; }))
        draggingFinger_.reset();
    for (const Touch& touch : touches) {
        if (!draggingFinger_ && touch.phase == TouchPhase::Began &&
            viewRect().ContainsScreenPoint(touch.position))
            draggingFinger_ = touch.fingerId;
        // An empty optional equals no finger id, so this also skips touches while nothing is being
        // dragged.
        if (draggingFinger_ != touch.fingerId) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            draggingFinger_.reset();
        else if (touch.phase == TouchPhase::Moved)
            Drag(touch.position, touch.deltaPosition);
    }
}

} // namespace engine::ui
