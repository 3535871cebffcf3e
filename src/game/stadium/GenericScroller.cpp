/*
 * Turns finger drags into a scroll position per axis and places this object accordingly. Start()
 * reads the camera scale and measures the content; after that each Update() runs input, movement
 * and placement in that order, so a drag shows in the same frame. Momentum stays in screen pixels
 * per frame and becomes a fraction of the scroll range only in Move(). The bounds are a snapshot
 * taken by CalculateContentSize(), which has to be called again when the content changes.
 */
#include "game/stadium/GenericScroller.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/characters/InputManager.h"
#include "game/stadium/MainCameraProjection.h"

#include <algorithm>
#include <cmath>

using engine::Transform;
using engine::Vector3;
using engine::Mathf::InverseLerp;
using engine::Mathf::Lerp;
using engine::Mathf::LerpUnclamped;

namespace {

constexpr float TouchSmoothing = 10;     // per second, while a smaller drag follows a larger one
constexpr float SmallestMomentum = 0.1f; // pixels per frame

void Encapsulate(engine::Bounds& b, Vector3 p) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
}

// Grows the bounds by a local box of the transform, corner by corner in world space.
void EncapsulateBox(engine::Bounds& b, const Transform& t, Vector3 lo, Vector3 hi) {
    // The three low bits of i choose low or high for x, y and z: i = 5 takes hi.x, lo.y and hi.z.
    // All eight corners are needed because a rotated box can reach furthest at any of them.
    for (int i = 0; i < 8; ++i)
        Encapsulate(b, t.TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
}

// 1 inside 0…1; beyond an end it falls from 1 at the end to 0 at limit past it.
float Resistance(float next, float limit) {
    // With a limit of 0.1, a target 0.05 before the start gives 0.5, so half the step is taken; at
    // 0.1 it gives 0 and the pull stops.
    if (next < 0) return InverseLerp(limit, 0, -next);
    if (next > 1) return InverseLerp(limit, 0, next - 1);
    return 1;
}

float Drag(float delta, bool reversed) {
    return reversed ? -delta : delta;
}

// A drag smaller than the smoothed one pulls it along gradually; a larger one replaces it.
float SmoothTouch(float old, float now, float dt) {
    // The result is the speed a release will keep. From 20 pixels to a drag of 10 at dt = 0.02 the
    // blend is 0.2, giving 18, so a finger that slows just before lifting still throws the
    // content.
    return std::fabs(now) >= std::fabs(old) ? now : Lerp(old, now, dt * TouchSmoothing);
}

float Decay(float momentum, float dt, float speed) {
    // At dt = 0.02 and speed 1, a momentum of 5 becomes 4.9. The fade alone would only creep
    // towards zero, so the cut-off ends it.
    const float next = Lerp(momentum, 0, dt * speed);
    return std::fabs(next) < SmallestMomentum ? 0.0f : next;
}

} // namespace

Transform& GenericScroller::contentRoot() const {
    return contentParent ? *contentParent : transform();
}

void GenericScroller::SetScrollEnabled(bool on) {
    scrollEnabled = on;
    StopMotion();
}

void GenericScroller::StopMotion() {
    horizontalMomentum = verticalMomentum = 0;
    horizontalTouchMomentum = verticalTouchMomentum = 0;
}

void GenericScroller::CalculateContentSize() {
    const Transform& root = contentRoot();
    engine::Bounds bounds{root.position(), root.position()};
    for (const engine::MeshRenderer* renderer :
         root.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MeshFilter* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const engine::Mesh& mesh = *filter->sharedMesh();
        EncapsulateBox(bounds, renderer->transform(), mesh.BoundsMin(), mesh.BoundsMax());
    }
    // A sprite is drawn as the unit square of its transform.
    for (const engine::SpriteRenderer* sprite :
         root.gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        EncapsulateBox(bounds, sprite->transform(), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0});
    lastCalculatedBounds = bounds;
    StopMotion();
}

void GenericScroller::Start() {
    // A repeated call keeps the scale and bounds from the first one.
    if (isInitialized) return;
    isInitialized = true;
    const auto camera = MainCameraProjection();
    const float screenWidth = engine::Input::screenSize().x;
    if (camera && screenWidth > 0) {
        screenBottomLeft = camera->ViewportToWorldPoint({0, 0, 0});
        screenTopRight = camera->ViewportToWorldPoint({1, 1, 0});
        // A view 10 units wide on a 1000 pixel screen gives 0.01 units per pixel. The vertical
        // axis uses the same factor.
        screenToWorldUnit = (screenTopRight.x - screenBottomLeft.x) / screenWidth;
    } else {
        engine::Log::Warning("GenericScroller: no main camera or screen size; one world unit per pixel");
    }
    CalculateContentSize();
}

void GenericScroller::Update() {
    if (!scrollEnabled) return;
    const bool touching = VeskGames::InputManager::ScreenTouching();
    ReadInput(touching, VeskGames::InputManager::ScreenTouchUp());
    if (scrollX)
        Move({HorizontalT, horizontalMomentum, ContentWidth() - paddingLeft - paddingRight,
              horizontalOvershoot},
             touching);
    if (scrollY)
        Move({VerticalT, verticalMomentum, ContentHeight() - paddingTop - paddingBottom, verticalOvershoot},
             touching);
    Place();
}

void GenericScroller::ReadInput(bool touching, bool touchEnded) {
    const float dt = engine::Time::deltaTime();
    if (touching) {
        const engine::Vector2 drag = VeskGames::InputManager::DragDelta();
        // While the finger is down the momentum is the raw drag, so the content follows it
        // directly; the smoothed value is only gathered for the release.
        horizontalMomentum = Drag(drag.x, reverseX);
        verticalMomentum = Drag(drag.y, reverseY);
        horizontalTouchMomentum = SmoothTouch(horizontalTouchMomentum, horizontalMomentum, dt);
        verticalTouchMomentum = SmoothTouch(verticalTouchMomentum, verticalMomentum, dt);
    } else if (touchEnded) {
        horizontalMomentum = horizontalTouchMomentum;
        verticalMomentum = verticalTouchMomentum;
        horizontalTouchMomentum = verticalTouchMomentum = 0;
    } else {
        horizontalMomentum = Decay(horizontalMomentum, dt, momentumDiminishSpeed);
        verticalMomentum = Decay(verticalMomentum, dt, momentumDiminishSpeed);
    }
}

void GenericScroller::Move(const Axis& axis, bool touching) const {
    // Written as a negated comparison so that a NaN span is turned away along with zero and
    // negative ones, before the divisions below.
    if (!(axis.span > 0)) return; // nothing to scroll across
    // A drag of 30 pixels at 0.01 units per pixel over a span of 6 units moves t by 0.05.
    const float step = axis.momentum * screenToWorldUnit / axis.span;
    const float limit = screenToWorldUnit * axis.overshoot / axis.span;
    // Resistance is judged at the position the full step would reach, so a step that crosses an
    // end is already damped.
    axis.t += step * Resistance(axis.t + step, limit);
    if (touching) return;
    const float springBack = engine::Time::deltaTime() * overshootDiminishSpeed;
    if (axis.t < 0) axis.t = Lerp(axis.t, 0, springBack);
    if (axis.t > 1) axis.t = Lerp(axis.t, 1, springBack);
}

void GenericScroller::Place() {
    Transform& t = transform();
    Vector3 p = t.position();
    // Unclamped, because T outside 0…1 has to show as a pull past the end. Only the enabled axes
    // are written; the others keep their position.
    if (scrollX) p.x = LerpUnclamped(ContentLeft() + paddingLeft, ContentRight() - paddingRight, HorizontalT);
    // Vertical scrolling runs from top to bottom, so a growing VerticalT lowers the object.
    if (scrollY) p.y = LerpUnclamped(ContentTop() - paddingTop, ContentBottom() + paddingBottom, VerticalT);
    t.SetPosition(p);
}
