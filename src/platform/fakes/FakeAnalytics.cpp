#include "platform/fakes/FakeAnalytics.h"

namespace platform {

void FakeAnalytics::Initialize(std::function<void()> onInitialized) {
    ++initializeCalls;
    pending_.Add(std::move(onInitialized));
}

void FakeAnalytics::CompleteInitialize() {
    std::vector<std::function<void()>> finished;
    finished.push_back(pending_.TakeOldest("analytics initialisation"));
    while (pending_.Size() > 0) finished.push_back(pending_.TakeOldest("analytics initialisation"));
    initialized = true;
    // Taken out first: a callback that asks for another initialisation queues a new one.
    for (auto& callback : finished) {
        if (callback) callback();
    }
}

}  // namespace platform
