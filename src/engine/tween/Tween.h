// Tweens: values animated over time with an easing curve.
//
//   engine::Tween::Move(&transform(), {0, 0, 5}, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([this] { Land(); });
//   engine::Tween::To<float>([this] { return speed; }, [this](float v) { speed = v; }, 0, 1)
//       .SetTarget(this);
//   engine::Tween::Sequence().Append(a).Join(b).AppendInterval(0.5f).AppendCallback(fn).SetLoops(-1);
//   engine::Tween::Kill(&transform());           // stop where they are
//   engine::Tween::KillById("bar", true);        // jump to the end, run OnComplete
//   co_await engine::WaitForTween{handle};       // in a routine: until it completes or dies
//
// Units: seconds, world units, degrees (rotations are Euler angles; absolute ones turn the shorter
// way per axis, relative ones by exactly the amount given, so 360 makes a full turn). A
// speed-based tween's duration argument is a speed in units per second.
//
// Playing: a tween plays as soon as it is made. The TweenManager of the runtime advances it once
// per frame, after the late updates, by Time::deltaTime() (unscaled frame time with
// SetUpdate(true)); a tween made before that point of a frame moves by that frame's time. The
// delay runs first; then OnStart; then the start value is read from the getter (so OnStart may
// set it) and, for a speed-based tween, the duration is fixed as distance / speed. Options are
// for right after creation: delay, loops, speed and relativeness are ignored once it started.
// Default ease: OutQuad (Linear for sequences, whose ease is not settable).
//
// Loops: SetLoops(n, type), n = -1 forever. Restart begins every loop at the start value, Yoyo
// plays odd loops backwards (the ease mirrored in time), Incremental shifts every loop by the
// whole change (a steady spin with a relative rotation).
//
// Callbacks, in this order: OnStart (once, when the delay is over), OnUpdate (every update that
// moved the value, the last one included), OnComplete (end reached, or Complete()), OnKill
// (always last, when the tween ends for any reason). A tween whose target has been destroyed is
// killed quietly at its next update: no callback runs, since each might touch the dead target.
// Callbacks may start, kill or complete tweens, this one included; tweens started during an
// update begin moving the next frame.
//
// Control: by handle (Kill(complete), Complete, Pause, Play), by target (the object given as
// target: the Transform for transform tweens, SetTarget otherwise) or by id (SetId text; an
// empty id or a null target names nothing). Kill(complete = true) and Complete jump to the end
// value (of the current loop when looping forever) and run OnComplete, then OnKill.
//
// Sequences: Append puts a tween at the current end, Join at the start of the tween added last
// (they run together), Insert at a time; AppendInterval adds an empty stretch and AppendCallback /
// InsertCallback a call. Build it fully before it starts (the first update), with each tween's
// options set before adding it. A nested tween belongs to its sequence: it cannot loop forever or
// be speed-based (both are turned off with a warning), follows the sequence's clock, reads its
// start value on its first pass only, is controlled through the sequence, and dies with it. Every pass over a
// nested tween or a callback runs its callbacks again (OnStart, OnComplete; the call); a Restart loop of the
// sequence puts its tweens back to their start values, a Yoyo loop plays them backwards without
// callbacks. Incremental loops of a sequence act as Restart.
//
// Ownership: the manager owns every running tween; handles share its state and may outlive it
// (an ended tween's handle reads as inactive and ignores calls). The callbacks, getters and
// setters are dropped once the tween has ended, so they may capture its own handle.
// Colour, alpha and size tweens take a getter and a setter, so any object with such a property
// plugs in with a one-line helper; pass that object as the target.
#pragma once

#include "engine/BlockPool.h"
#include "engine/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Transform;

class Tween {
public:
    template <class T> using Getter = std::type_identity_t<std::function<T()>>;
    template <class T> using Setter = std::type_identity_t<std::function<void(T)>>;

    /// A value read and written through get / set (float, Vector2, Vector3 or Color).
    template <class T> static TweenHandle To(Getter<T> get, Setter<T> set, T end, float duration);
    /// A value from `from` to `to`, handed to onValue on every update.
    template <class T> static TweenHandle Value(T from, T to, float duration, Setter<T> onValue) {
        return To<T>([from] { return from; }, std::move(onValue), to, duration);
    }

    // Transform tweens; the transform is the target.
    static TweenHandle Move(Transform* transform, Vector3 end, float duration);
    static TweenHandle LocalMove(Transform* transform, Vector3 end, float duration);
    static TweenHandle Rotate(Transform* transform, Vector3 endEuler, float duration);
    static TweenHandle LocalRotate(Transform* transform, Vector3 endEuler, float duration);
    static TweenHandle Scale(Transform* transform, Vector3 end, float duration);
    static TweenHandle Scale(Transform* transform, float uniformEnd, float duration);
    /// Shakes the local position around where it is when the shake starts, ending back there.
    static TweenHandle ShakePosition(Transform* transform, float duration, ShakeSettings settings = {});

    // Properties of other objects (UI images, texts, sizes) through a getter / setter pair.
    static TweenHandle ColorTo(TweenTarget target, Getter<engine::Color> get, Setter<engine::Color> set,
                               engine::Color end, float duration);
    /// Tweens only the alpha of the colour; the other channels are re-read on every update.
    static TweenHandle Fade(TweenTarget target, Getter<engine::Color> get, Setter<engine::Color> set,
                            float endAlpha, float duration);
    static TweenHandle Size(TweenTarget target, Getter<Vector2> get, Setter<Vector2> set, Vector2 end,
                            float duration);

    static TweenSequence Sequence();
    /// Calls fn after `seconds` (a sequence of an interval and a callback).
    static TweenSequence DelayedCall(float seconds, std::function<void()> fn);

    // The running tweens (sequences as a whole, never the tweens nested in them) by target or id.
    // Each returns how many tweens it touched.
    static int Kill(const void* target, bool complete = false) { return Manager().Kill(target, complete); }
    static int KillById(const std::string& id, bool complete = false) {
        return Manager().KillById(id, complete);
    }
    static int KillAll(bool complete = false) { return Manager().KillAll(complete); }
    static int Complete(const void* target) { return Manager().Kill(target, true); }
    static int CompleteById(const std::string& id) { return Manager().KillById(id, true); }
    static int Pause(const void* target) { return Manager().Pause(target); }
    static int PauseById(const std::string& id) { return Manager().PauseById(id); }
    static int Play(const void* target) { return Manager().Play(target); }
    static int PlayById(const std::string& id) { return Manager().PlayById(id); }
    static bool IsTweening(const void* target) { return Manager().IsTweening(target); }
    static bool IsTweeningById(const std::string& id) { return Manager().IsTweeningById(id); }

    static TweenManager& Manager();

private:
    static TweenHandle Start(std::shared_ptr<TweenCore> core);
    static bool Missing(bool missing, const char* what);
};

template <class T> TweenHandle Tween::To(Getter<T> get, Setter<T> set, T end, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                      std::is_same_v<T, engine::Color>,
                  "tweens animate float, Vector2, Vector3 or Color");
    if (Missing(!get || !set, "a getter and a setter")) return {};
    return Start(std::allocate_shared<ValueTween<T>>(PoolAllocator<ValueTween<T>>{}, std::move(get),
                                                     std::move(set), end, duration));
}

} // namespace engine
