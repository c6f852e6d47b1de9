#pragma once
// Callbacks a fake holds until the test tells it to deliver them.
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

template <typename Callback>
class PendingCalls {
public:
    // Keeps callback until it is taken.
    void Add(Callback callback) { calls_.push_back(std::move(callback)); }
    // Number of callbacks held.
    std::size_t Size() const { return calls_.size(); }
    // Removes and gives the callback held longest; throws std::logic_error naming what when none is held.
    Callback TakeOldest(const char* what) {
        if (calls_.empty()) throw std::logic_error(std::string("no pending ") + what);
        Callback callback = std::move(calls_.front());
        calls_.pop_front();
        return callback;
    }
    // Removes and gives the callback added last; throws std::logic_error naming what when none is held.
    Callback TakeNewest(const char* what) {
        if (calls_.empty()) throw std::logic_error(std::string("no pending ") + what);
        Callback callback = std::move(calls_.back());
        calls_.pop_back();
        return callback;
    }

private:
    std::deque<Callback> calls_;
};

}  // namespace platform
