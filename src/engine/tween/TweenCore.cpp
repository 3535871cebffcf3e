/*
 * Turns a play position in seconds into a loop number and a progress through that loop, applies
 * the value there and runs the callbacks. Steps, seeks and forced completion share one path: Play
 * stores the position, Place finds the loop and Render applies it. The started, captured and
 * completed flags keep a stage from repeating, and killed is checked again after callbacks because
 * they may end the tween.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Frame times summed in double still drift by a few ulps; times this close count as equal.
constexpr double TimeEpsilon = 1e-6;
} // namespace

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + LoopDuration() * loops;
}

float TweenCore::Eased(int loop, float p) const {
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    return Easing::Evaluate(ease, backwards ? 1.0f - p : p);
}

bool TweenCore::Fire(const Callback& cb) {
    if (cb && !killed) {
        Callback copy = cb;
        copy();
    }
    return !killed;
}

void TweenCore::Place(double local, bool toEnd, int& loop, float& p, bool& done) const {
    double d = LoopDuration();
    if (d <= TimeEpsilon) {
        loop = std::max(loops, 1) - 1;
        p = 1;
        done = true;
        return;
    }
    double q = local / d;
    double nearest = std::round(q);
    // Snaps to a whole number of loops: with 0.5 s loops, local 0.9999999 gives q 1.9999998, which
    // becomes 2 and finishes a two-loop tween instead of rendering just short of its end.
    if (std::fabs(local - nearest * d) < TimeEpsilon) q = nearest;
    done = toEnd || (loops >= 0 && q >= loops);
    if (done) {
        // A forever tween forced to complete stops at the end of its current loop: q 2.3 gives
        // last 3, so loop 2 at p 1.
        double last = loops >= 0 ? loops : std::max(1.0, std::ceil(q));
        loop = static_cast<int>(last) - 1;
        p = 1;
        return;
    }
    loop = static_cast<int>(std::floor(q));
    p = static_cast<float>(q - loop);
}

void TweenCore::Play(double t, bool quiet, bool toEnd) {
    position = t;
    if (t < delay - TimeEpsilon) return;
    if (!started) {
        started = true;
        if (!quiet && !Fire(onStart)) return;
    }
    // Start values are read after onStart, so changes made by that callback count. Rewind leaves
    // captured set, so later passes reuse them.
    if (!captured) {
        captured = true;
        Startup();
    }
    int loop = 0;
    float p = 0;
    bool done = false;
    Place(std::max(0.0, t - delay), toEnd, loop, p, done);
    Render(loop, p, quiet);
    if (killed || (!quiet && !Fire(onUpdate))) return;
    if (done && !completed) {
        completed = true;
        if (!quiet) Fire(onComplete);
    }
}

void TweenCore::Goto(double t, bool quiet) {
    Play(t, quiet, false);
}

void TweenCore::CompleteNow() {
    if (killed || completed) return;
    Play(std::max(position, static_cast<double>(delay)), false, true);
}

void TweenCore::Advance(double dt) {
    if (killed) return;
    Goto(position + dt, false);
    if (completed) Kill(false);
}

void TweenCore::Kill(bool quiet) {
    if (killed) return;
    // Set before any callback runs, so a Kill made from inside onKill returns at once.
    killed = true;
    KillNested(quiet);
    if (!quiet && onKill) {
        Callback copy = onKill;
        copy();
    }
}

void TweenCore::Stop(bool complete) {
    if (killed) return;
    if (!TargetsAlive()) {
        Kill(true);
        return;
    }
    if (complete) CompleteNow();
    Kill(false);
}

void TweenCore::Release() {
    onStart = onUpdate = onComplete = onKill = nullptr;
}

void TweenCore::Rewind() {
    if (captured) Render(0, 0.0f, true);
    started = completed = false;
    position = 0;
}

void TweenCore::SeekBack(double t) {
    if (!captured) return;
    if (t <= delay + TimeEpsilon) {
        Rewind();
        position = t;
        return;
    }
    completed = false;
    Goto(t, true);
}

} // namespace engine
