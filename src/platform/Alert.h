#pragma once
// The system's native alert with two buttons.
#include <functional>
#include <string>

namespace platform {

// Told once which button closed the alert: 0 the first, 1 the second.
using AlertCallback = std::function<void(int buttonIndex)>;

class Alert {
public:
    virtual ~Alert() = default;

    // Shows an alert over the game; onClosed is called on the main thread when a button is chosen.
    virtual void ShowAlert(const std::string& title, const std::string& message,
                           const std::string& firstButton, const std::string& secondButton,
                           AlertCallback onClosed) = 0;
};

}  // namespace platform
