// The timeline of a sequence: nested tweens and callbacks placed at times, played as one tween.
// Internal to the tween system; game code builds sequences through TweenSequence.
#pragma once

#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace engine {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }
    enum class Place { Append, Join, Insert };
    /// Adds a tween at the end, with the last added tween, or at `at`; false (logged) when the
    /// tween cannot be nested (already running, nested, killed, or this sequence started).
    bool AddTween(const std::shared_ptr<TweenCore>& tween, Place where, double at = 0);
    bool AddCallback(Callback fn, bool append, double at = 0);
    bool AddInterval(double seconds);

    double LoopDuration() const override { return length_; }
    bool TargetsAlive() const override;
    void Rewind() override;
    void Release() override;

protected:
    void Render(int loop, float p, bool quiet) override;
    void KillNested(bool quiet) override;

private:
    struct Entry {
        double start = 0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        Callback call;
        bool fired = false;
    };
    bool CanChange(const char* what) const;
    void Insert(Entry e);
    void MoveTo(double to, bool quiet);
    void Forward(double to, bool quiet);
    void Backward(double to);
    void RewindAll();
    double LoopEnd(int loop) const;

    std::vector<Entry> entries_; // by start time, ties in insertion order
    double length_ = 0;
    double lastTweenStart_ = 0;
    double playhead_ = 0;
    int playLoop_ = 0;
};

} // namespace engine
