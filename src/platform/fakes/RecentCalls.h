#pragma once
// What a recording fake keeps of a call it may see every frame: the most recent calls, up to a
// bound, and how many there were in all. A headless run of millions of frames then holds a fixed
// amount, and tests still read the calls they just caused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform {

template <typename T, std::size_t LIMIT = 4096>
class RecentCalls {
public:
    using value_type = T;
    using const_iterator = typename std::deque<T>::const_iterator;
    using iterator = const_iterator;

    static constexpr std::size_t Limit() { return LIMIT; }

    void push_back(T item) {
        if (items_.size() == LIMIT) items_.pop_front();
        items_.push_back(std::move(item));
        ++total_;
    }
    // Calls since the last clear(), kept or not.
    uint64_t total() const { return total_; }
    void clear() {
        items_.clear();
        total_ = 0;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // The kept calls equal these, in order.
    friend bool operator==(const RecentCalls& kept, const std::vector<T>& calls) {
        return std::equal(kept.begin(), kept.end(), calls.begin(), calls.end());
    }

private:
    std::deque<T> items_;
    uint64_t total_ = 0;
};

}  // namespace platform
