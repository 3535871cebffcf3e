/*
 * Flies a pooled icon to a target position, reports its value on arrival, then shrinks and
 * deactivates it. Init stores the target, value and settings that the flights read, so it must
 * come before the matching movement call. One flight steers frame by frame in a coroutine while a
 * second coroutine fades its drift; the other chains two tweens. Both end in Arrive, and CleanUp
 * readies the icon for its next use.
 */
#include "framework/veskflow/Vesk.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace VeskGames::VeskFlow {

using engine::Tween;
using engine::Vector2;
using engine::Vector3;

// The component is looked up until one is found and then cached. The result can be null, so both
// Init forms check it.
engine::ui::Image* Vesk::image() {
    if (!_image) _image = GetComponent<engine::ui::Image>();
    return _image.get();
}

void Vesk::Init(const std::string& sprite, Vector2 target, double value,
                const DistortedMovementSettings& settings) {
    if (engine::ui::Image* picture = image()) {
        picture->sprite = sprite;
        engine::ui::RectOf(gameObject()).SetSize(nativeSize);
    }
    moveTarget = target;
    veskValue = value;
    // This must be a copy, because DriftDecay overwrites its magnitude during the flight.
    distortedMovementSettings = settings;
}

void Vesk::Init(const std::string& sprite, Vector2 target, double value,
                const TwoStepMovementSettings& settings) {
    if (engine::ui::Image* picture = image()) picture->sprite = sprite;
    moveTarget = target;
    veskValue = value;
    twoStepMovementSettings = settings;
}

void Vesk::DistortedMovement() {
    StartCoroutine(DistortedFlight());
}

engine::Routine Vesk::DistortedFlight() {
    engine::Transform& t = transform();
    // Zero scale hides the icon while it waits out the delay.
    t.SetLocalScale(Vector3::Zero());
    co_await engine::WaitSeconds{distortedMovementSettings.Delay};
    t.SetLocalScale(Vector3::Zero());
    Tween::Scale(&t, 1.0f, PopInTime).SetEase(engine::Ease::InSine);
    // The decay runs beside the loop below, which reads the changed magnitude afresh each frame.
    StartCoroutine(DriftDecay());
    for (;;) {
        const Vector3 local = t.localPosition();
        const Vector2 toTarget = moveTarget - Vector2{local.x, local.y};
        // Speed shrinks with the distance, so the icon would only creep towards the exact target;
        // the arrival radius ends the flight.
        if (toTarget.SqrMagnitude() <= ArrivalDistance * ArrivalDistance) {
            Arrive();
            co_return;
        }
        const DistortedMovementSettings& s = distortedMovementSettings;
        // The sum is not normalized again: a drift of magnitude 1 at right angles to the target
        // gives a heading about 1.41 long.
        const Vector2 heading =
            toTarget.Normalized() + s.DistortionDirection.Normalized() * s.DistortionMagnitude;
        // Within SlowDownDistance the speed falls linearly, so half that distance means half
        // speed.
        const float slowDown = engine::Mathf::Clamp01(toTarget.Magnitude() / SlowDownDistance);
        const Vector2 step = heading * (s.Speed * slowDown * FlightStep);
        t.SetLocalPosition({local.x + step.x, local.y + step.y, local.z});
        co_await engine::WaitFrame{};
    }
}

engine::Routine Vesk::DriftDecay() {
    DistortedMovementSettings& s = distortedMovementSettings;
    // The start value is kept apart because the field is overwritten each frame. With base 1 and
    // fadeTime 1, a timer of 0.25 gives 0.75.
    const float base = s.DistortionMagnitude;
    const float fadeTime = s.DistortionFadeTime;
    if (fadeTime <= 0.1f) co_return; // too short to fade: the drift stays
    for (float timer = 0; timer < fadeTime;) {
        s.DistortionMagnitude = base + (0 - base) * (timer / fadeTime);
        timer += engine::Time::deltaTime();
        co_await engine::WaitFrame{};
    }
    // The loop stops before writing the final value, so the drift is set to exactly 0 here.
    s.DistortionMagnitude = 0;
}

void Vesk::TwoStepMovement() {
    const TwoStepMovementSettings& s = twoStepMovementSettings;
    engine::Transform& t = transform();
    // The spread length draws from Presentation(), not from the Match() stream that Shuffle uses
    // by default.
    const float distance = engine::Random::Presentation().Range(s.SpreadMinSpeed, s.SpreadMaxSpeed);
    const Vector2 offset = s.SpreadDirection.Normalized() * distance;
    const Vector3 from = t.localPosition();
    Tween::LocalMove(&t, {from.x + offset.x, from.y + offset.y, from.z}, s.SpreadTime)
        .SetDelay(s.Delay)
        .SetEase(s.SpreadEaseType)
        .OnStart([this] { OnSpreadStart(); })
        .OnComplete([this] { OnSpreadComplete(); });
    // The icon stays hidden during the delay, then grows in step with the spread, as both tweens
    // share delay, time and easing.
    t.SetLocalScale(Vector3::Zero());
    Tween::Scale(&t, 1.0f, s.SpreadTime).SetDelay(s.Delay).SetEase(s.SpreadEaseType);
}

void Vesk::OnSpreadComplete() {
    const TwoStepMovementSettings& s = twoStepMovementSettings;
    engine::Transform& t = transform();
    // The move starts where the spread ended and keeps z, so only x and y change.
    Tween::LocalMove(&t, {moveTarget.x, moveTarget.y, t.localPosition().z}, s.MoveTime)
        .SetEase(s.MoveEaseType)
        .OnComplete([this] { OnMoveComplete(); });
}

void Vesk::OnMoveComplete() {
    Arrive();
}

void Vesk::Arrive() {
    // The callback is optional and runs before the shrinking starts, so the value counts on
    // arrival.
    if (OnVeskReach) OnVeskReach(veskValue);
    FadeOut();
}

void Vesk::FadeOut() {
    engine::Transform& t = transform();
    Tween::Kill(&t); // the pop-in may still be running
    Tween::Scale(&t, 0.0f, FadeOutTime).SetEase(engine::Ease::OutSine).OnComplete([this] {
        // The icon may already be inactive when the tween completes.
        if (IsActive()) Deactivate();
    });
}

void Vesk::CleanUp() {
    // An icon returned mid-flight (all pooled objects called back on a scene change) must not
    // keep flying once it is handed out again.
    Tween::Kill(&transform());
    // FadeOut leaves the scale at 0, so it is restored for the next use.
    transform().SetLocalScale(Vector3::One());
    // Otherwise the next flight could report to the previous user's callback.
    OnVeskReach = nullptr;
}

engine::Prefab Vesk::Template(Vector2 nativeSize) {
    // The size is captured by value because the returned function outlives this call.
    return [nativeSize](engine::Transform* parent) {
        engine::GameObject* icon = engine::ui::CreateNode("Vesk", parent ? &parent->gameObject() : nullptr);
        engine::ui::RectOf(*icon).SetSize(nativeSize);
        auto* picture = icon->AddComponent<engine::ui::Image>();
        picture->raycastTarget = false; // flying icons never catch touches
        auto* vesk = icon->AddComponent<Vesk>();
        vesk->nativeSize = nativeSize;
        // Filling the cache here spares image() its component lookup.
        vesk->_image = picture;
        return icon;
    };
}

ObjectPooling::ObjectPoolItem Vesk::PoolItem(int amount) {
    return ObjectPooling::ObjectPoolItem::Of<Vesk>(Template(), amount, "", true);
}

} // namespace VeskGames::VeskFlow
