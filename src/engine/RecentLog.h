// The most recent entries of a record kept for tools and tests (requests, events, loaded scenes),
// and a count of every entry ever added. A run of any length keeps at most Capacity() entries:
// once full, each new entry drops the oldest. Reads like a read-only sequence, oldest first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

template <class T> class RecentLog {
public:
    /// Entries kept unless a log asks for another number: many matches' worth of game events.
    static constexpr std::size_t DefaultCapacity = 256;

    /// Walks the kept entries, oldest first.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        const_iterator(const RecentLog* log, std::size_t i) : log_(log), i_(i) {}
        reference operator*() const { return (*log_)[i_]; }
        pointer operator->() const { return &(*log_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const RecentLog* log_ = nullptr;
        std::size_t i_ = 0;
    };
    using value_type = T;
    using iterator = const_iterator;

    explicit RecentLog(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}

    // The entries sit in a ring: once it is full, a new entry is assigned over the oldest, so a
    // log that keeps entries with storage of their own reuses it.
    void Add(T&& entry) { Slot() = std::move(entry); }
    void Add(const T& entry) { Slot() = entry; }
    /// Makes every slot up front, each handed to prepare (which may give it storage), so that
    /// filling the log reuses them; the log stays empty.
    template <class Prepare> void Ready(Prepare prepare) {
        entries_.reserve(capacity_);
        while (entries_.size() < capacity_)
            prepare(entries_.emplace_back());
    }
    /// Forgets the entries and the count.
    void Clear() {
        entries_.clear();
        size_ = 0;
        oldest_ = 0;
        total_ = 0;
    }

    /// Entries ever added, kept or dropped.
    std::size_t Total() const { return total_; }
    std::size_t Capacity() const { return capacity_; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const T& operator[](std::size_t i) const { return entries_[(oldest_ + i) % size_]; }
    const T& at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("RecentLog::at");
        return (*this)[i];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    std::vector<T> ToVector() const { return {begin(), end()}; }

    friend bool operator==(const RecentLog& log, const std::vector<T>& entries) {
        return log.size() == entries.size() && std::equal(log.begin(), log.end(), entries.begin());
    }

private:
    /// The slot the next entry goes to, counted as added; a dummy when nothing is kept.
    T& Slot() {
        ++total_;
        if (capacity_ == 0) {
            dropped_ = T{};
            return dropped_;
        }
        if (size_ < capacity_) {
            if (size_ == entries_.size()) entries_.emplace_back();
            return entries_[size_++];
        }
        T& slot = entries_[oldest_];
        oldest_ = (oldest_ + 1) % capacity_;
        return slot;
    }

    std::size_t capacity_;
    std::size_t total_ = 0;
    std::vector<T> entries_; // the kept entries first, then any readied slots
    std::size_t size_ = 0;   // entries kept
    std::size_t oldest_ = 0; // index of the oldest entry once the ring is full
    T dropped_{};
};

} // namespace engine
