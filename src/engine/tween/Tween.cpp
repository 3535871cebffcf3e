/*
 * Builds the core for each kind of tween, registers it with the runtime's TweenManager and returns
 * a handle sharing it. Most transform tweens go through TransformTween, which adds the target and
 * the angle option; colour and size tweens get their getter and setter from the caller. A null
 * transform or an empty getter or setter is logged and yields an empty handle.
 */
#include "engine/tween/Tween.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/AlphaTween.h"

namespace engine {

// Looked up on every call and not cached, so it follows whichever runtime is current.
TweenManager& Tween::Manager() {
    return Runtime::Current().Get<TweenManager>();
}

TweenHandle Tween::Start(std::shared_ptr<TweenCore> core) {
    // Add must come before the move below, which leaves core empty.
    Manager().Add(core);
    return TweenHandle(std::move(core));
}

// Hands its argument back so callers can log and bail out in a single if.
bool Tween::Missing(bool missing, const char* what) {
    if (missing) Log::Error(std::string("Tween: needs ") + what + "; nothing is animated");
    return missing;
}

namespace {

template <class T>
TweenHandle TransformTween(Transform* t, std::function<T()> get, std::function<void(T)> set, T end,
                           float duration, bool angles = false) {
    TweenHandle h = Tween::To<T>(std::move(get), std::move(set), end, duration);
    // The tween is already registered, but its start value is read only when it starts, so the
    // option still takes effect. dynamic_cast of a null core gives null and skips this.
    if (auto* v = dynamic_cast<ValueTween<T>*>(h.core().get())) v->shortestAngles = angles;
    return h.SetTarget(t);
}

} // namespace

TweenHandle Tween::Move(Transform* t, Vector3 end, float duration) {
    if (Missing(!t, "a transform")) return {};
    // The lambdas hold a plain pointer to the transform. Making it the target as well is what lets
    // the manager drop the tween once the transform is destroyed.
    return TransformTween<Vector3>(
        t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

TweenHandle Tween::LocalMove(Transform* t, Vector3 end, float duration) {
    if (Missing(!t, "a transform")) return {};
    return TransformTween<Vector3>(
        t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}

// The final true selects the shorter way on each axis: from 350 to 10 degrees it turns 20 forward,
// not 340 back.
TweenHandle Tween::Rotate(Transform* t, Vector3 endEuler, float duration) {
    if (Missing(!t, "a transform")) return {};
    return TransformTween<Vector3>(
        t, [t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, endEuler, duration,
        true);
}

TweenHandle Tween::LocalRotate(Transform* t, Vector3 endEuler, float duration) {
    if (Missing(!t, "a transform")) return {};
    return TransformTween<Vector3>(
        t, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, endEuler,
        duration, true);
}

TweenHandle Tween::Scale(Transform* t, Vector3 end, float duration) {
    if (Missing(!t, "a transform")) return {};
    return TransformTween<Vector3>(
        t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

TweenHandle Tween::Scale(Transform* t, float uniformEnd, float duration) {
    return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

// Needs its own core type, so it bypasses TransformTween and sets the target itself. It shakes the
// local position, so the object still follows a moving parent.
TweenHandle Tween::ShakePosition(Transform* t, float duration, ShakeSettings settings) {
    if (Missing(!t, "a transform")) return {};
    auto core = std::allocate_shared<ShakeTween>(
        PoolAllocator<ShakeTween>{}, [t] { return t->localPosition(); },
        [t](Vector3 v) { t->SetLocalPosition(v); }, duration, settings);
    return Start(core).SetTarget(t);
}

TweenHandle Tween::ColorTo(TweenTarget target, Getter<engine::Color> get, Setter<engine::Color> set,
                           engine::Color end, float duration) {
    return To<engine::Color>(std::move(get), std::move(set), end, duration).SetTarget(std::move(target));
}

TweenHandle Tween::Fade(TweenTarget target, Getter<engine::Color> get, Setter<engine::Color> set,
                        float endAlpha, float duration) {
    // Checked here because this builds its core directly; ColorTo and Size leave the check to To.
    if (Missing(!get || !set, "a getter and a setter")) return {};
    return Start(std::allocate_shared<AlphaTween>(PoolAllocator<AlphaTween>{}, std::move(get), std::move(set),
                                                  endAlpha, duration))
        .SetTarget(std::move(target));
}

TweenHandle Tween::Size(TweenTarget target, Getter<Vector2> get, Setter<Vector2> set, Vector2 end,
                        float duration) {
    return To<Vector2>(std::move(get), std::move(set), end, duration).SetTarget(std::move(target));
}

TweenSequence Tween::Sequence() {
    auto core = std::allocate_shared<SequenceCore>(PoolAllocator<SequenceCore>{});
    // Registered while still empty; the entries have to be added before its first update.
    Manager().Add(core);
    return TweenSequence(core);
}

// For 2 seconds, the interval moves the end from 0 to 2 and the callback is then placed at that
// end.
TweenSequence Tween::DelayedCall(float seconds, std::function<void()> fn) {
    return Sequence().AppendInterval(seconds).AppendCallback(std::move(fn));
}

} // namespace engine
