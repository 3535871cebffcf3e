/*
 * Runs coroutines in step with the frame. Starting one runs it at once up to its first wait; the
 * awaiters record in the promise what it waits for, and the two resume passes check that record
 * and continue whatever is ready. Stopping only clears a shared flag, and entries are released
 * when a pass ends, so a routine can stop itself or start others while it runs.
 */
#include "engine/Routine.h"

#include "engine/Component.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

// Links caller and child both ways: Leaf follows nested down, and Advance follows parent back up
// when the child ends.
void Routine::await_suspend(Handle caller) noexcept {
    caller.promise().wait = WaitKind::Nested;
    caller.promise().nested = h_;
    h_.promise().parent = caller;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    // Stores an absolute time: 0.5 seconds awaited at 2.0 resumes at 2.5. The now given to
    // ResumeFrame must come from the same clock.
    h.promise().resumeAt = Time::timeAsDouble() + seconds;
}

struct RoutineRunner::Entry {
    Ref<Component> owner;
    // Tells a routine started without an owner from one whose owner was destroyed, as owner reads
    // null in both cases.
    bool hasOwner = false;
    Routine root;
    std::shared_ptr<bool> running = std::allocate_shared<bool>(PoolAllocator<bool>{}, true);
    long long lastResumedFrame = -1;

    Routine::Handle Leaf() const {
        Routine::Handle h = root.handle();
        while (h.promise().wait == WaitKind::Nested && h.promise().nested)
            h = h.promise().nested;
        return h;
    }
    bool Alive() const { return *running && !root.handle().done() && (!hasOwner || owner.get()); }
};

void RoutineRunner::EntryDeleter::operator()(Entry* e) const noexcept {
    // The entry was built by placement new in a pool block, so it is destroyed by hand and the
    // block returned with the same size.
    e->~Entry();
    BlockPool::Release(e, sizeof(Entry));
}

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() {
    // Anyone still holding a flag then sees the routine as stopped.
    for (auto& e : entries_)
        *e->running = false;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.handle()) return {};
    auto e = std::unique_ptr<Entry, EntryDeleter>(new (BlockPool::Allocate(sizeof(Entry))) Entry);
    e->owner = owner;
    e->hasOwner = owner != nullptr;
    e->root = std::move(routine);
    // Marks this frame as used, so ResumeFrame leaves the new routine alone until the next one.
    e->lastResumedFrame = Time::frameCount();
    // The entry stays at its heap address even if the routine starts others and entries_
    // reallocates.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    Advance(ref);
    if (!ref.Alive()) {
        *ref.running = false;
        return {};
    }
    return RoutineHandle(ref.running);
}

// Resumes the innermost routine until something waits for a later moment or the root ends.
void RoutineRunner::Advance(Entry& e) {
    while (e.Alive()) {
        Routine::Handle leaf = e.Leaf();
        // The old wait is cleared before resuming, because the routine writes its next one while
        // it runs.
        leaf.promise().wait = WaitKind::None;
        leaf.promise().until = nullptr;
        leaf.resume();
        // The routine may have been stopped during its own run.
        if (!*e.running) return;
        if (leaf.done()) {
            if (leaf == e.root.handle()) break;
            Routine::Handle parent = leaf.promise().parent;
            parent.promise().wait = WaitKind::None;
            parent.promise().nested = nullptr;
            // The parent continues at once; the nested frame is released by the parent's
            // temporary Routine when the parent moves past its co_await.
            continue;
        }
        if (leaf.promise().wait != WaitKind::Nested) return;
    }
    if (e.root.handle().done()) *e.running = false;
}

void RoutineRunner::Stop(const RoutineHandle& h) {
    if (h.token()) *h.token() = false;
}

void RoutineRunner::StopAllOf(const Component* owner) {
    for (auto& e : entries_)
        if (e->hasOwner && e->owner.get() == owner) *e->running = false;
}

void RoutineRunner::ResumeFrame(double now) {
    // The tolerance lets a wait that ends exactly on a frame boundary end on that frame.
    double deadline = now + 1e-6;
    long long frame = Time::frameCount();
    // Routines started during the pass are appended beyond n and wait for a later pass.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.Alive() || e.lastResumedFrame == frame) continue;
        auto& p = e.Leaf().promise();
        bool ready = (p.wait == WaitKind::Frame) || (p.wait == WaitKind::Seconds && deadline >= p.resumeAt) ||
                     (p.wait == WaitKind::Until && (!p.until || p.until()));
        // Checked again because the until condition is caller code and may have stopped the
        // routine.
        if (!ready || !e.Alive()) continue;
        e.lastResumedFrame = frame;
        Advance(e);
    }
    Prune();
}

void RoutineRunner::ResumeEndOfFrame() {
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        // Ignores lastResumedFrame, so a routine resumed earlier in this frame can still finish
        // its end-of-frame wait.
        if (e.Alive() && e.Leaf().promise().wait == WaitKind::EndOfFrame) Advance(e);
    }
    Prune();
}

void RoutineRunner::Prune() {
    std::erase_if(entries_, [](const EntryPtr& e) {
        if (e->Alive()) return false;
        *e->running = false;
        return true;
    });
}

// Counts live entries only, since stopped ones stay in the list until the next Prune.
std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Alive(); }));
}

} // namespace engine
