// The most recent entries of a record kept for tools and tests (requests, events, loaded scenes),
// and a count of every entry ever added. A run of any length keeps at most Capacity() entries:
// once full, each new entry drops the oldest. Reads like a read-only sequence, oldest first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

template <class T> class RecentLog {
public:
    /// Entries kept unless a log asks for another number: many matches' worth of game events.
    static constexpr std::size_t DefaultCapacity = 256;

    using value_type = T;
    using iterator = typename std::deque<T>::const_iterator;
    using const_iterator = iterator;

    explicit RecentLog(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}

    void Add(T entry) {
        ++total_;
        if (capacity_ == 0) return;
        if (entries_.size() == capacity_) entries_.pop_front();
        entries_.push_back(std::move(entry));
    }
    /// Forgets the entries and the count.
    void Clear() {
        entries_.clear();
        total_ = 0;
    }

    /// Entries ever added, kept or dropped.
    std::size_t Total() const { return total_; }
    std::size_t Capacity() const { return capacity_; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const T& operator[](std::size_t i) const { return entries_[i]; }
    const T& at(std::size_t i) const { return entries_.at(i); }
    const T& front() const { return entries_.front(); }
    const T& back() const { return entries_.back(); }
    std::vector<T> ToVector() const { return {entries_.begin(), entries_.end()}; }

    friend bool operator==(const RecentLog& log, const std::vector<T>& entries) {
        return log.size() == entries.size() && std::equal(log.begin(), log.end(), entries.begin());
    }

private:
    std::size_t capacity_;
    std::size_t total_ = 0;
    std::deque<T> entries_;
};

} // namespace engine
