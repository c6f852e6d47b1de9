#pragma once
// What a recording fake keeps of a call it may see every frame: the most recent calls, up to a
// bound, and how many there were in all. A headless run of millions of frames then holds a fixed
// amount, and tests still read the calls they just caused. The whole bound is taken when the fake
// is made, and once full the oldest call's slot is written over in place, so a stream of calls
// allocates nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace platform {

template <typename T, std::size_t LIMIT = 4096>
class RecentCalls {
public:
    using value_type = T;

    // Walks the kept calls from the oldest to the newest.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        const_iterator(const RecentCalls* calls, std::size_t i) : calls_(calls), i_(i) {}
        const T& operator*() const { return (*calls_)[i_]; }
        const T* operator->() const { return &(*calls_)[i_]; }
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
        const RecentCalls* calls_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = const_iterator;

    RecentCalls() { items_.reserve(LIMIT); }

    static constexpr std::size_t Limit() { return LIMIT; }

    void push_back(T item) {
        Record([&item](T& slot) { slot = std::move(item); });
    }
    // Keeps a call by filling its slot in place: fill(T&) writes the call over a default value
    // or over the oldest call, whose storage (a name's text, say) it can reuse.
    template <typename Fill>
    void Record(Fill&& fill) {
        if (items_.size() < LIMIT) {
            items_.emplace_back();
            fill(items_.back().value);
        } else {
            fill(items_[oldest_].value);
            oldest_ = (oldest_ + 1) % LIMIT;
        }
        ++total_;
    }
    // Calls since the last clear(), kept or not.
    uint64_t total() const { return total_; }
    void clear() {
        items_.clear();
        oldest_ = 0;
        total_ = 0;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The i-th kept call, 0 the oldest.
    const T& operator[](std::size_t i) const { return items_[(oldest_ + i) % items_.size()].value; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[items_.size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, items_.size()}; }

    // The kept calls equal these, in order.
    friend bool operator==(const RecentCalls& kept, const std::vector<T>& calls) {
        return std::equal(kept.begin(), kept.end(), calls.begin(), calls.end());
    }

private:
    // A slot of its own per call (a plain vector<bool> would hand out no references).
    struct Slot {
        T value;
    };
    std::vector<Slot> items_;
    std::size_t oldest_ = 0;  // slot of the oldest kept call once the bound is reached
    uint64_t total_ = 0;
};

}  // namespace platform
