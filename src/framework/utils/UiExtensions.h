// Helpers on UI elements: a UI element's rectangle for overlap tests, whether a point is in a
// camera's view, centring an element in a scroll view, and colour tweaks of UI graphics.
#pragma once

#include "engine/Math.h"
#include "framework/utils/CameraProjection.h"

namespace engine {
class Transform;
namespace ui {
class Graphic;
class RectTransform;
class ScrollRect;
} // namespace ui
} // namespace engine

namespace VeskGames {

struct UiExtensions {
    /// The rectangle centred on the transform's world (x, y) with the size of its UI rectangle
    /// in the same (screen) units, for VeskExtensionMethods::CollidesWith. A transform without a
    /// UI rectangle has no size.
    static engine::Rect SimpleRect(const engine::Transform& t);

    /// The point lies in front of the camera and inside its viewport; false without a transform
    /// or a camera.
    static bool IsVisibleToCamera(engine::Vector3 point, const CameraProjection* camera);
    static bool IsVisibleToCamera(const engine::Transform* t, const CameraProjection* camera);
    static bool CanSee(const CameraProjection* camera, engine::Vector3 point) {
        return IsVisibleToCamera(point, camera);
    }
    static bool CanSee(const CameraProjection* camera, const engine::Transform* t) {
        return IsVisibleToCamera(t, camera);
    }

    /// Sets both normalized positions of the scroll view so that target sits in the middle of the
    /// viewport, as far as the content allows.
    static void ScrollToCenter(engine::ui::ScrollRect& scrollRect, const engine::ui::RectTransform& target);
    /// The normalized positions (each clamped to 0..1) that centre target.
    static engine::Vector2 GetScrollToCenter(const engine::ui::ScrollRect& scrollRect,
                                             const engine::ui::RectTransform& target);
    /// A distance in viewport units along axis (0 horizontal, 1 vertical) as a share of the
    /// content's hidden length; 0 when the content fits the viewport.
    static float NormalizeScrollDistance(const engine::ui::ScrollRect& scrollRect, int axis, float distance);
    /// The box around source's corners in target's local units.
    static engine::Rect TransformBoundsTo(const engine::ui::RectTransform& source,
                                          const engine::ui::RectTransform& target);

    static void SetAlpha(engine::ui::Graphic& graphic, float alpha);
    /// Replace the value (or the saturation) of the graphic's colour in HSV, keeping its alpha.
    static void SetColorV(engine::ui::Graphic& graphic, float value);
    static void SetColorS(engine::ui::Graphic& graphic, float saturation);
};

} // namespace VeskGames
