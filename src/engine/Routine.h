// Routines: coroutines resumed once per frame on the main thread, owned by a component.
//
//   engine::Routine Blink(Light* l) {
//       co_await engine::WaitSeconds{0.5f};   // game time
//       co_await engine::WaitFrame{};
//       co_await engine::WaitUntil{[&] { return ready; }};
//       co_await engine::WaitEndOfFrame{};
//       co_await OtherRoutine();               // runs a nested routine to its end
//   }
//   component->StartCoroutine(Blink(light));
//
// A started routine runs at once up to its first wait. Waits are resumed after the frame's
// updates (end-of-frame waits after the tweens). A routine stops when its owner is destroyed or its
// object deactivated, or by StopCoroutine; stopping destroys its frame (locals are released).
#pragma once

#include "engine/BlockPool.h"
#include "engine/Coroutine.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

enum class WaitKind { None, Frame, Seconds, Until, EndOfFrame, Nested };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0; // game time, for WaitSeconds
        std::function<bool()> until;
        coro::coroutine_handle<promise_type> nested;
        coro::coroutine_handle<promise_type> parent;
        bool done = false;

        // Routine frames come and go with every flash and fade: their memory is pooled.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            BlockPool::Release(frame, size);
        }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, nullptr); }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::Frame; }
    void await_resume() const noexcept {}
};

/// Waits until this many seconds of game time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the condition holds (checked once per frame, first on the next frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

/// A started routine; empty when the routine finished during its first run.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> running) : running_(std::move(running)) {}
    bool IsRunning() const { return running_ && *running_; }
    const std::shared_ptr<bool>& token() const { return running_; }

private:
    std::shared_ptr<bool> running_;
};

/// The routines of one runtime; driven by the frame loop.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineHandle Start(class Component* owner, Routine routine);
    void Stop(const RoutineHandle& h);
    void StopAllOf(const class Component* owner);
    /// Resumes every routine whose wait (frame, seconds, condition) is over.
    void ResumeFrame(double now);
    /// Resumes every routine waiting for the end of the frame.
    void ResumeEndOfFrame();
    std::size_t Count() const;

private:
    struct Entry;
    // Entries live in pooled blocks: a routine started every few frames allocates nothing.
    struct EntryDeleter {
        void operator()(Entry* e) const noexcept;
    };
    using EntryPtr = std::unique_ptr<Entry, EntryDeleter>;
    void Advance(Entry& e);
    void Prune();
    std::vector<EntryPtr> entries_;
};

} // namespace engine
