#pragma once
// Records what the game reported. An initialisation finishes only when the test calls
// CompleteInitialize.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/fakes/RecentCalls.h"

#include "platform/Analytics.h"
#include "platform/fakes/PendingCalls.h"

namespace platform {

struct LoggedEvent {
    std::string name;
    AnalyticsParams params;
};

class FakeAnalytics : public Analytics {
public:
    // Set by CompleteInitialize, or by the test for an already started service.
    bool initialized = false;

    // What the game did.
    int initializeCalls = 0;
    int activations = 0;
    RecentCalls<LoggedEvent> events;

    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override { ++activations; }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        if (enabled) events.push_back({name, params});
    }
    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
    // The player's choice (events are not recorded while it is off).
    bool enabled = true;

    // Finishes every initialisation asked for so far: IsInitialized becomes true, then each
    // callback runs in the order asked. Throws std::logic_error when none is pending.
    void CompleteInitialize();
    // Initialisations asked for and not finished yet.
    std::size_t PendingInitializations() const { return pending_.Size(); }

private:
    PendingCalls<std::function<void()>> pending_;
};

}  // namespace platform
