// The rectangle of a UI element, placed relative to the rectangle of its parent. UI nodes share
// the scene's transform tree: the parent rectangle is the RectTransform on the parent object.
// The object's Transform local position is kept at the pivot's place in the parent's pivot frame,
// so transform tweens, scales and world positions work on UI elements as on any object; a move of
// the Transform made by anyone else is taken into the anchored position at the next sync. Units
// are canvas units; under a root Canvas, world positions are screen pixels (origin bottom left).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <array>
#include <optional>
#include <string>

namespace engine::ui {

class Canvas;

/// Maps a node's local units to screen pixels: screen = origin + axisX * x + axisY * y.
struct ScreenMapping {
    Vector2 origin, axisX, axisY;
    Vector2 ToScreen(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    /// The local point under a screen point; nothing when the node is squashed to zero size.
    std::optional<Vector2> ToLocal(Vector2 screen) const;
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    /// Size beyond the span of the anchors.
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// The pivot relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    /// Width and height in local units; setting keeps the anchors and the pivot.
    Vector2 size() const;
    void SetSize(Vector2 size);
    /// Lower-left corner relative to the lower-left anchor, upper-right to the upper-right one.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /// The rectangle in local units, relative to the pivot.
    Rect rect() const;
    RectTransform* parentRect() const;
    ScreenMapping screenMapping() const;
    /// Screen-space corners: bottom left, top left, top right, bottom right.
    std::array<Vector2, 4> GetWorldCorners() const;
    /// Screen-space box around the corners.
    Rect worldRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    /// Writes the Transform's local position (and, for a root canvas, its screen placement).
    void Sync();

private:
    void AdoptOutsideMoves();
    /// Takes in outside moves, applies the change, writes the new placement.
    template <class Change> void Edit(Change&& change) {
        AdoptOutsideMoves();
        change();
        Sync();
    }
    const Canvas* RootCanvas() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100}, anchoredPosition_;
    Vector3 written_; // the local position last written, to notice moves made by others
    bool hasWritten_ = false;
};

/// The RectTransform of an object, added when it has none.
RectTransform& RectOf(GameObject& object);
/// A new UI node under parent (keeping its local values), with a RectTransform.
GameObject* CreateNode(const std::string& name, GameObject* parent);

} // namespace engine::ui
