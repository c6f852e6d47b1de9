#pragma once
// The analytics service: start-up, app activations and named events with parameters.
// Delivery, queuing and retries are the service's business; the game never waits for a report.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

// One parameter value of an event: an integer or a text.
using AnalyticsValue = std::variant<int64_t, std::string>;
// The parameters of an event by key.
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class Analytics {
public:
    virtual ~Analytics() = default;

    // True once an initialisation has finished.
    virtual bool IsInitialized() const = 0;
    // Starts an initialisation; onInitialized is called on the main thread when it has finished.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Reports that the app has been started or brought back to the front.
    virtual void ActivateApp() = 0;
    // Reports the event name with its parameters (nothing while the player has analytics off).
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
    // The player's choice: false once analytics has been turned off (it stays off across restarts).
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace platform
