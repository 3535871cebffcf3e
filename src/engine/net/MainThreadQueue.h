// Work handed back to the main thread. Any thread may post a callback through a Poster; the
// runtime runs what was posted once per frame, on its main thread, after the frame's deferred
// destruction and scene loads (so a callback may load scenes at once). Posts to a runtime that has
// died are dropped.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine::net {

class MainThreadQueue {
    struct Inbox;

public:
    /// A handle any thread may keep and post through; cheap to copy.
    class Poster {
    public:
        Poster() = default;
        /// Queues fn for the main thread; false when the runtime is gone (fn is dropped).
        bool Post(std::function<void()> fn) const;

    private:
        friend class MainThreadQueue;
        explicit Poster(std::shared_ptr<Inbox> inbox) : inbox_(std::move(inbox)) {}
        std::shared_ptr<Inbox> inbox_;
    };

    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// The queue of the current runtime (it starts draining once per frame when first used).
    static MainThreadQueue& Current();

    Poster GetPoster() const { return Poster(inbox_); }
    /// Runs every callback posted so far, oldest first; the number run.
    std::size_t RunPending();
    /// Blocks the caller until something is posted or the wait is over; true when something is
    /// waiting. For tests and tools that wait on background work without running frames.
    bool WaitForPosted(std::chrono::milliseconds longest) const;

private:
    std::shared_ptr<Inbox> inbox_;
};

} // namespace engine::net
