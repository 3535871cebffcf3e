// A scroll view: a content rectangle seen through a viewport rectangle. The normalized position
// of an axis is 0 when the content's low edge (left, bottom) lines up with the viewport's and 1
// when its high edge (right, top) does; content that fits the viewport on an axis does not scroll
// there (position 0, setting it does nothing). A touch that begins over the viewport drags the
// content along the enabled axes, held inside that range.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <optional>

namespace engine::ui {

class RectTransform;

/// The box around source's corners in space's local units (relative to space's pivot).
Rect BoundsIn(const RectTransform& source, const RectTransform& space);

class ScrollRect final : public Component {
public:
    static constexpr int Horizontal = 0, Vertical = 1;

    Ref<RectTransform> content;
    /// Empty: this object's own rectangle.
    Ref<RectTransform> viewport;
    /// Axes a drag moves.
    bool horizontal = true;
    bool vertical = true;

    /// The viewport rectangle; this object's own one without a viewport.
    RectTransform& viewRect() const;
    /// The content's bounds in the viewport's local units; an empty rectangle without content.
    Rect ContentBounds() const;
    /// Content size minus viewport size on the axis, in viewport units (0 or less: it fits).
    float HiddenLength(int axis) const;

    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(Horizontal); }
    float verticalNormalizedPosition() const { return NormalizedPosition(Vertical); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(Horizontal, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(Vertical, v); }

    /// Shifts the content by delta viewport units.
    void MoveContent(Vector2 delta);

    void Update() override;

private:
    void Drag(Vector2 screenPosition, Vector2 screenDelta);

    std::optional<int> draggingFinger_;
};

} // namespace engine::ui
