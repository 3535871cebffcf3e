/*
 * Forwards handle calls to the shared core, which holds the actual state. Kill, Pause and Play go
 * through one check that turns away empty, killed and nested tweens, with a warning for the nested
 * ones. The sequence builders forward to the SequenceCore and return the same handle for chaining;
 * when the core is missing or of another kind they do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/Log.h"

#include <limits>

namespace engine {

float TweenRef::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return static_cast<float>(core_->LoopDuration());
    if (core_->loops < 0) return std::numeric_limits<float>::infinity();
    // Three loops of 0.5 s give 1.5; the delay is left out, unlike in FullDuration.
    return static_cast<float>(core_->LoopDuration() * core_->loops);
}

bool TweenRef::Controllable() const {
    // Killed is tested before nested, so a killed nested tween is ignored without a warning.
    if (!core_ || core_->killed) return false;
    if (!core_->nested) return true;
    Log::Warning("Tween: a tween inside a sequence is controlled through its sequence");
    return false;
}

void TweenRef::Kill(bool complete) {
    if (Controllable()) core_->Stop(complete);
}

void TweenRef::Pause() {
    if (Controllable()) core_->paused = true;
}

void TweenRef::Play() {
    if (Controllable()) core_->paused = false;
}

TweenSequence& TweenSequence::Append(const TweenRef& tween) {
    if (auto* seq = Seq()) seq->AddTween(tween.core(), SequenceCore::Place::Append);
    return *this;
}

TweenSequence& TweenSequence::Join(const TweenRef& tween) {
    if (auto* seq = Seq()) seq->AddTween(tween.core(), SequenceCore::Place::Join);
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const TweenRef& tween) {
    if (auto* seq = Seq()) seq->AddTween(tween.core(), SequenceCore::Place::Insert, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto* seq = Seq()) seq->AddInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (auto* seq = Seq()) seq->AddCallback(std::move(fn), true);
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (auto* seq = Seq()) seq->AddCallback(std::move(fn), false, seconds);
    return *this;
}

} // namespace engine
