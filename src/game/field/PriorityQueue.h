// Min-priority queue of (item, priority) pairs. Dequeue returns the pair with the smallest
// priority and, among equal priorities, the one enqueued first; the same item may be queued
// several times. Kept as a binary heap ordered by (priority, insertion number), which returns
// exactly what a front-to-back scan of the pairs in insertion order with a strict "less than"
// would return.
#pragma once

#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

namespace GameFieldInternal {

template <class T> class PriorityQueue {
public:
    int Count() const { return static_cast<int>(heap_.size()); }

    void Enqueue(T item, float priority) { heap_.push(Entry{std::move(item), priority, next_++}); }

    /// The front item; the queue must not be empty.
    T Dequeue() {
        T item = heap_.top().item;
        heap_.pop();
        return item;
    }

private:
    struct Entry {
        T item;
        float priority;
        std::uint64_t order;
    };
    // std::priority_queue keeps the "largest" on top, so "later" means "smaller priority first".
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.priority != b.priority) return b.priority < a.priority;
            return b.order < a.order;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, Later> heap_;
    std::uint64_t next_ = 0;
};

} // namespace GameFieldInternal
