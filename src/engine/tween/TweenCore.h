// The state and timeline of one tween or sequence, shared by the manager and the handles.
// Internal to the tween system; game code uses TweenHandle / TweenSequence.
#pragma once

#include "engine/tween/Easing.h"
#include "engine/tween/TweenTarget.h"

#include <functional>
#include <string>

namespace engine {

enum class LoopType {
    Restart,     // every loop starts again from the start value
    Yoyo,        // odd loops play backwards
    Incremental, // every loop starts where the previous one ended
};

class TweenCore {
public:
    using Callback = std::function<void()>;
    virtual ~TweenCore() = default;

    // Settings (read at start-up; ease and loops also while running).
    float delay = 0;
    float duration = 0; // seconds per loop; the speed (units per second) while speedBased
    int loops = 1;      // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool speedBased = false;
    bool unscaled = false;
    bool relative = false;
    std::string id;
    TweenTarget target;
    Callback onStart, onUpdate, onComplete, onKill;

    // State.
    bool started = false;   // OnStart ran for the current pass
    bool captured = false;  // start values were read
    bool completed = false; // reached its end (or was completed)
    bool killed = false;
    bool paused = false;
    bool nested = false; // owned by a sequence
    double position = 0; // seconds since play began, the delay included

    /// Moves to `t` seconds since play began and applies the value there. quiet skips callbacks.
    void Goto(double t, bool quiet);
    /// Jumps to the end (of the current loop when looping forever) with callbacks.
    void CompleteNow();
    /// Adds dt to the play position; completes and kills the tween when it reaches its end.
    void Advance(double dt);
    /// Marks the tween killed; runs OnKill (nested tweens first) unless quiet.
    void Kill(bool quiet);
    /// Ends a running tween: completes it first when asked; a dead target's tween dies quietly.
    void Stop(bool complete);
    /// Drops the callbacks (they may hold handles of this tween) once it left the manager.
    virtual void Release();
    /// False when this tween's or a nested tween's target was destroyed.
    virtual bool TargetsAlive() const { return !target.IsDead(); }
    /// Puts a nested tween back to its start value and state before the parent's next pass.
    virtual void Rewind();
    /// Moves a nested tween back to `t` without callbacks (a parent playing backwards).
    void SeekBack(double t);

    /// Delay plus all loops; infinite when looping forever.
    double FullDuration() const;
    virtual double LoopDuration() const { return duration; }

protected:
    /// Reads start values and derives speed-based durations; runs once, after the delay.
    virtual void Startup() {}
    /// Applies the value of loop `loop` at linear progress p (0..1) of that loop.
    virtual void Render(int loop, float p, bool quiet) = 0;
    /// The progress through a loop after the ease, with yoyo loops reversed.
    float Eased(int loop, float p) const;

    virtual void KillNested(bool /*quiet*/) {}
    /// Runs a callback (a copy, so it may replace or drop itself); false when it killed the tween.
    bool Fire(const Callback& cb);

private:
    void Play(double t, bool quiet, bool toEnd);
    void Place(double local, bool toEnd, int& loop, float& p, bool& done) const;
};

} // namespace engine
