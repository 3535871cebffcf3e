// Min-priority queue of (item, priority) pairs. Dequeue returns the pair with the smallest
// priority and, among equal priorities, the one enqueued first; the same item may be queued
// several times. That is exactly what a front-to-back scan of the pairs in insertion order with a
// strict "less than" would return, kept here as a four-way heap ordered by one 64-bit key: the
// priority's bits in an order-preserving form, then the insertion number. Priorities must not be
// NaN; -0 counts as 0.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace GameFieldInternal {

template <class T> class PriorityQueue {
public:
    int Count() const { return static_cast<int>(heap_.size()); }

    void Enqueue(T item, float priority) {
        heap_.push_back(Entry{Key(priority), std::move(item)});
        SiftUp(heap_.size() - 1);
    }

    /// Makes room for n entries.
    void Reserve(std::size_t n) { heap_.reserve(n); }

    /// Empties the queue as a new one, keeping its storage.
    void Clear() {
        heap_.clear();
        next_ = 0;
    }

    /// The front item; the queue must not be empty.
    T Dequeue() {
        T item = std::move(heap_.front().item);
        Entry last = std::move(heap_.back());
        heap_.pop_back();
        if (!heap_.empty()) SiftDown(std::move(last));
        return item;
    }

private:
    struct Entry {
        std::uint64_t key;
        T item;
    };
    static constexpr std::size_t Arity = 4;

    // Floats compare like their bits once negative values have all bits flipped and the others
    // the sign bit. The insertion number fills the low half, so equal priorities keep their order
    // (2^32 insertions into one queue would be needed to wrap it).
    std::uint64_t Key(float priority) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(priority + 0.0f);
        const std::uint32_t ordered = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
        return (static_cast<std::uint64_t>(ordered) << 32) | next_++;
    }

    void SiftUp(std::size_t i) {
        Entry moving = std::move(heap_[i]);
        while (i > 0) {
            const std::size_t parent = (i - 1) / Arity;
            if (heap_[parent].key <= moving.key) break;
            heap_[i] = std::move(heap_[parent]);
            i = parent;
        }
        heap_[i] = std::move(moving);
    }

    // Places `moving` from the root down, in the hole left by the dequeued front.
    void SiftDown(Entry moving) {
        const std::size_t n = heap_.size();
        std::size_t i = 0;
        for (;;) {
            const std::size_t first = i * Arity + 1;
            if (first >= n) break;
            // The smallest child, chosen with conditional moves rather than branches.
            std::size_t best = first;
            std::uint64_t bestKey = heap_[first].key;
            const std::size_t end = first + Arity < n ? first + Arity : n;
            for (std::size_t c = first + 1; c < end; ++c) {
                const std::uint64_t key = heap_[c].key;
                const bool smaller = key < bestKey;
                best = smaller ? c : best;
                bestKey = smaller ? key : bestKey;
            }
            if (moving.key <= bestKey) break;
            heap_[i] = std::move(heap_[best]);
            i = best;
        }
        heap_[i] = std::move(moving);
    }

    std::vector<Entry> heap_;
    std::uint32_t next_ = 0;
};

} // namespace GameFieldInternal
