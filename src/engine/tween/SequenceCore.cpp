/*
 * Plays child tweens and callbacks from a list sorted by start time. The Add methods grow length_
 * while the sequence is being built and refuse once it is captured, nested or killed. In play,
 * Render turns loop and progress into a playhead time, and MoveTo drives the entries forward in
 * start order or backward in reverse. Loops that restart pass through RewindAll first.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {
namespace {
// Tolerance in seconds, so an entry still counts as reached when rounding leaves the playhead just
// short of its start.
constexpr double TimeEpsilon = 1e-6;
} // namespace

bool SequenceCore::CanChange(const char* what) const {
    if (!captured && !killed && !nested) return true;
    Log::Warning(std::string("Tween sequence: cannot add ") + what +
                 " once it started, was nested or was killed");
    return false;
}

// upper_bound lands after entries with an equal start, which keeps ties in insertion order.
void SequenceCore::Insert(Entry e) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e.start,
                               [](double t, const Entry& x) { return t < x.start; });
    entries_.insert(at, std::move(e));
}

bool SequenceCore::AddTween(const std::shared_ptr<TweenCore>& tween, Place where, double at) {
    if (!CanChange("a tween")) return false;
    if (!tween || tween.get() == this || tween->nested || tween->killed || tween->started) {
        Log::Warning("Tween sequence: only a fresh tween that belongs to no sequence can be added");
        return false;
    }
    if (tween->loops < 0) {
        Log::Warning("Tween sequence: a nested tween cannot loop forever; it plays once");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        Log::Warning(
            "Tween sequence: a nested tween cannot be speed-based; its speed is taken as a duration");
        tween->speedBased = false;
    }
    // With a 1 s tween at 0, appending a 2 s tween starts it at 1 and makes the length 3; joining
    // a 0.5 s tween then also starts at 1 and leaves the length at 3.
    double start = where == Place::Append ? length_
                   : where == Place::Join ? lastTweenStart_
                                          : std::max(0.0, at);
    tween->nested = true;
    lastTweenStart_ = start;
    // Measured after the loop and speed corrections above, and only once: later changes to the
    // child's duration do not move length_.
    length_ = std::max(length_, start + tween->FullDuration());
    Insert({start, tween, nullptr, false});
    return true;
}

bool SequenceCore::AddCallback(Callback fn, bool append, double at) {
    if (!CanChange("a callback")) return false;
    // lastTweenStart_ stays untouched, so a Join after a callback still lines up with the last
    // tween.
    double start = append ? length_ : std::max(0.0, at);
    length_ = std::max(length_, start);
    Insert({start, nullptr, std::move(fn), false});
    return true;
}

bool SequenceCore::AddInterval(double seconds) {
    if (!CanChange("an interval")) return false;
    length_ += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    return std::all_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return !e.tween || e.tween->TargetsAlive(); });
}

double SequenceCore::LoopEnd(int loop) const {
    return loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0 : length_;
}

void SequenceCore::Render(int loop, float p, bool quiet) {
    if (loop < playLoop_) {
        // A parent moved this sequence back across its own loops: replay from the start.
        RewindAll();
        playLoop_ = 0;
    }
    // One long frame may cross several loops. Each is played to its end so that its callbacks are
    // not lost.
    while (playLoop_ < loop) {
        MoveTo(LoopEnd(playLoop_), quiet);
        // A callback run by MoveTo may have killed this sequence.
        if (killed) return;
        ++playLoop_;
        // A Yoyo loop continues from where the last one ended; other types must go back to 0 to
        // play forward again.
        if (loopType != LoopType::Yoyo) RewindAll();
    }
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    MoveTo((backwards ? 1.0 - p : p) * length_, quiet);
}

void SequenceCore::MoveTo(double to, bool quiet) {
    if (to >= playhead_)
        Forward(to, quiet);
    else
        Backward(to);
    // Updated last because Backward still compares entries with the old playhead.
    playhead_ = to;
}

void SequenceCore::Forward(double to, bool quiet) {
    for (std::size_t i = 0; i < entries_.size() && !killed; ++i) {
        Entry& e = entries_[i];
        if (e.start > to + TimeEpsilon) break;
        if (!e.tween) {
            if (e.fired) continue;
            // Marked before the call, so a callback that re-enters the sequence cannot fire itself
            // twice. A quiet pass marks it too, without calling.
            e.fired = true;
            if (!quiet) Fire(e.call);
            continue;
        }
        if (e.tween->completed || !e.tween->TargetsAlive()) continue;
        // The child's local time: with a start of 1 and a full duration of 2, a playhead at 5
        // gives 2. The lower bound absorbs the tolerance above.
        e.tween->Goto(std::clamp(to - e.start, 0.0, e.tween->FullDuration()), quiet);
    }
}

// Runs in reverse so that, when two tweens write the same value, the earlier one writes last.
void SequenceCore::Backward(double to) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->start > playhead_ + TimeEpsilon) continue;
        if (!it->tween) {
            // Moving back over a callback does not call it, only re-arms it for the next forward
            // pass.
            if (to <= it->start + TimeEpsilon) it->fired = false;
            continue;
        }
        if (!it->tween->TargetsAlive()) continue;
        it->tween->SeekBack(std::clamp(to - it->start, 0.0, it->tween->FullDuration()));
    }
}

void SequenceCore::RewindAll() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        it->fired = false;
        if (it->tween && it->tween->TargetsAlive()) it->tween->Rewind();
    }
    playhead_ = 0;
}

void SequenceCore::Rewind() {
    RewindAll();
    playLoop_ = 0;
    started = completed = false;
    position = 0;
}

void SequenceCore::KillNested(bool quiet) {
    for (auto& e : entries_)
        if (e.tween) e.tween->Kill(quiet);
}

void SequenceCore::Release() {
    TweenCore::Release();
    // Children are shared, so clearing the list alone would not release one that a handle still
    // holds.
    for (auto& e : entries_)
        if (e.tween) e.tween->Release();
    entries_.clear();
}

} // namespace engine
