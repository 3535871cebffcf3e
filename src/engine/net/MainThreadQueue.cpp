/*
 * Carries callbacks from any thread to the one that runs the queue, through an inbox guarded by a
 * mutex. The queue and its posters share ownership of the inbox, so a poster that outlives the
 * queue finds it closed rather than gone. The first use of Current hooks RunPending to the end of
 * each frame.
 */
#include "engine/net/MainThreadQueue.h"

#include "engine/FrameHooks.h"
#include "engine/Runtime.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace engine::net {

struct MainThreadQueue::Inbox {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> callbacks;
    bool closed = false;
};

bool MainThreadQueue::Poster::Post(std::function<void()> fn) const {
    if (!inbox_) return false;
    {
        std::lock_guard lock(inbox_->mutex);
        if (inbox_->closed) return false;
        inbox_->callbacks.push_back(std::move(fn));
    }
    inbox_->posted.notify_all();
    return true;
}

MainThreadQueue::MainThreadQueue() : inbox_(std::make_shared<Inbox>()) {}

MainThreadQueue::~MainThreadQueue() {
    std::lock_guard lock(inbox_->mutex);
    inbox_->closed = true;
    inbox_->callbacks.clear();
}

MainThreadQueue& MainThreadQueue::Current() {
    Runtime& rt = Runtime::Current();
    if (MainThreadQueue* queue = rt.Find<MainThreadQueue>()) return *queue;
    MainThreadQueue& queue = rt.Get<MainThreadQueue>();
    // The hook outlives the queue only in a dying runtime, which runs no more frames.
    rt.Get<FrameHooks>().Add(FramePhase::FrameEnd, [&queue] { queue.RunPending(); });
    return queue;
}

std::size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(inbox_->mutex);
        // Swapping lets the callbacks run without the lock, so they may post themselves; what they
        // post waits for the next RunPending.
        batch.swap(inbox_->callbacks);
    }
    for (auto& fn : batch)
        fn();
    return batch.size();
}

bool MainThreadQueue::WaitForPosted(std::chrono::milliseconds longest) const {
    std::unique_lock lock(inbox_->mutex);
    // The condition covers both callbacks posted before the wait began and spurious wake-ups.
    return inbox_->posted.wait_for(lock, longest, [this] { return !inbox_->callbacks.empty(); });
}

} // namespace engine::net
