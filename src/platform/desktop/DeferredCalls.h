#pragma once
// Callbacks the desktop services owe the game, run by the host between frames: so a callback never
// comes inside the call that asked for it, as with the phone's packages.
#include <functional>
#include <vector>

namespace platform {

class DeferredCalls {
public:
    void Add(std::function<void()> call) { calls_.push_back(std::move(call)); }
    // Runs what was added before this call (calls added meanwhile wait for the next one).
    void Run() {
        std::vector<std::function<void()>> now;
        now.swap(calls_);
        for (auto& call : now) call();
    }
    size_t Size() const { return calls_.size(); }

private:
    std::vector<std::function<void()>> calls_;
};

}  // namespace platform
