// Handles of tweens and sequences: cheap to copy, safe to keep after the tween ended (they then
// read as inactive and ignore every call). The manual is in engine/tween/Tween.h.
#pragma once

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

/// What every handle can query and control.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    /// Not killed and not completed: still in the manager or in a running sequence.
    bool IsActive() const { return core_ && !core_->killed; }
    /// Active, not paused, and past its delay.
    bool IsPlaying() const { return IsActive() && !core_->paused && core_->started; }
    bool IsComplete() const { return core_ && core_->completed; }
    bool IsPaused() const { return core_ && core_->paused; }
    /// Seconds of one loop (includeLoops: of all loops; infinite when looping forever), no delay.
    /// A speed-based tween knows its duration only once it started.
    float Duration(bool includeLoops = true) const;

    /// Kills the tween; with complete, it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end value (of the current loop when looping forever), runs OnComplete, kills.
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    /// Top-level and alive; a tween inside a sequence is controlled through its sequence.
    bool Controllable() const;
    std::shared_ptr<TweenCore> core_;
};

/// The options shared by tweens and sequences; each returns the handle for chaining.
template <class Self> class TweenOptions : public TweenRef {
public:
    using TweenRef::TweenRef;
    /// Seconds to wait before the first loop (read when the tween first updates).
    Self& SetDelay(float seconds) {
        if (Settable()) core_->delay = seconds < 0 ? 0 : seconds;
        return Me();
    }
    /// count loops (-1: forever; 0 is taken as 1) of the given type.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (Settable()) {
            core_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            core_->loopType = type;
        }
        return Me();
    }
    /// true: advanced by unscaled (real) frame time, so it runs while the game is paused or slowed.
    Self& SetUpdate(bool unscaledTime) {
        if (core_) core_->unscaled = unscaledTime;
        return Me();
    }
    Self& SetId(std::string id) {
        if (core_) core_->id = std::move(id);
        return Me();
    }
    Self& SetTarget(TweenTarget target) {
        if (core_) core_->target = std::move(target);
        return Me();
    }
    Self& OnStart(std::function<void()> fn) { return Set(&TweenCore::onStart, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return Set(&TweenCore::onUpdate, std::move(fn)); }
    Self& OnComplete(std::function<void()> fn) { return Set(&TweenCore::onComplete, std::move(fn)); }
    Self& OnKill(std::function<void()> fn) { return Set(&TweenCore::onKill, std::move(fn)); }

protected:
    Self& Me() { return static_cast<Self&>(*this); }
    /// Timing can change only before the tween starts and while it belongs to no sequence.
    bool Settable() const { return core_ && !core_->started && !core_->nested && !core_->killed; }
    Self& Set(TweenCore::Callback TweenCore::*slot, std::function<void()> fn) {
        if (core_ && !core_->killed) (*core_).*slot = std::move(fn);
        return Me();
    }
};

/// A tween of one value.
class TweenHandle : public TweenOptions<TweenHandle> {
public:
    using TweenOptions::TweenOptions;
    TweenHandle& SetEase(Ease ease) {
        if (core_) core_->ease = ease;
        return *this;
    }
    /// The duration given at creation is a speed in units per second; the duration is the distance
    /// between start and end value divided by it, fixed when the tween starts.
    TweenHandle& SetSpeedBased(bool on = true) {
        if (Settable()) core_->speedBased = on;
        return *this;
    }
    /// The end value given is an offset from the start value.
    TweenHandle& SetRelative(bool on = true) {
        if (Settable()) core_->relative = on;
        return *this;
    }
};

/// A timeline of tweens and callbacks played as one tween. Add everything before it starts.
class TweenSequence : public TweenOptions<TweenSequence> {
public:
    using TweenOptions::TweenOptions;
    /// At the current end of the sequence.
    TweenSequence& Append(const TweenRef& tween);
    /// At the start time of the tween added last, so both run together.
    TweenSequence& Join(const TweenRef& tween);
    /// At `seconds` from the start of the sequence.
    TweenSequence& Insert(float seconds, const TweenRef& tween);
    /// Lengthens the sequence by an empty stretch.
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float seconds, std::function<void()> fn);

private:
    SequenceCore* Seq() const { return dynamic_cast<SequenceCore*>(core_.get()); }
};

} // namespace engine
