// Lets the player drag a world object (a scrollable menu scene, say) with momentum and a rubber
// band at the ends, inside the bounds of its content. The scroll position of each axis (T) is 0…1
// across the content bounds less the paddings and goes beyond while a drag pulls past an end: the
// pull meets rising resistance and stops at the overshoot distance, and once the finger is up the
// position springs back. A released drag keeps its smoothed speed and slows down until it is under
// 0.1 pixels a frame. Drags come from the InputManager's touch readings, in screen pixels, turned
// into world units with the main camera's scale, read once at start.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/OrientedBox.h"

class GenericScroller : public engine::Component {
public:
    /// Root of the content; this object's own transform when empty.
    engine::Ref<engine::Transform> contentParent;
    bool scrollX = false, scrollY = false;
    bool reverseX = false, reverseY = false;
    // Inset of the scroll range from the content bounds, world units.
    float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
    // How far beyond the ends a drag can pull, screen pixels.
    float horizontalOvershoot = 30, verticalOvershoot = 300;
    float momentumDiminishSpeed = 1;
    float overshootDiminishSpeed = 1;
    /// World positions of the screen corners, from the main camera at start.
    engine::Vector3 screenTopRight, screenBottomLeft;
    float HorizontalT = 0, VerticalT = 0;
    /// World units per screen pixel.
    float screenToWorldUnit = 1;
    // Pixels per frame.
    float verticalMomentum = 0, horizontalMomentum = 0;
    float verticalTouchMomentum = 0, horizontalTouchMomentum = 0;
    engine::Bounds lastCalculatedBounds;
    bool isInitialized = false;

    engine::Transform& contentRoot() const;
    bool ScrollEnabled() const { return scrollEnabled; }
    /// Switches scrolling and stops all motion.
    void SetScrollEnabled(bool on);

    float ContentWidth() const { return lastCalculatedBounds.max.x - lastCalculatedBounds.min.x; }
    float ContentHeight() const { return lastCalculatedBounds.max.y - lastCalculatedBounds.min.y; }
    float ContentLeft() const { return lastCalculatedBounds.min.x; }
    float ContentRight() const { return lastCalculatedBounds.max.x; }
    float ContentTop() const { return lastCalculatedBounds.max.y; }
    float ContentBottom() const { return lastCalculatedBounds.min.y; }
    /// (ContentLeft, ContentBottom, ContentWidth, ContentHeight).
    engine::Rect Rect() const { return {ContentLeft(), ContentBottom(), ContentWidth(), ContentHeight()}; }

    /// Bounds of the meshes and sprites under the content root, grown from a point at the root's
    /// position; stops all motion.
    void CalculateContentSize();

    void Start() override;
    void Update() override;

private:
    struct Axis {
        float& t;
        float momentum;
        float span, overshoot;
    };
    void ReadInput(bool touching, bool touchEnded);
    void Move(const Axis& axis, bool touching) const;
    void Place();
    void StopMotion();

    bool scrollEnabled = true;
};
