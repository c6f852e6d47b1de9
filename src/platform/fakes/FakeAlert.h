#pragma once
// Records the alerts the game showed. An alert stays open until the test chooses a button.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Alert.h"
#include "platform/fakes/PendingCalls.h"

namespace platform {

struct ShownAlert {
    std::string title;
    std::string message;
    std::string firstButton;
    std::string secondButton;
};

class FakeAlert : public Alert {
public:
    // Every alert shown, in order.
    std::vector<ShownAlert> alerts;

    void ShowAlert(const std::string& title, const std::string& message, const std::string& firstButton,
                   const std::string& secondButton, AlertCallback onClosed) override;

    // Chooses a button (0 the first, 1 the second) on the alert shown last among those still open,
    // the one on top; throws std::logic_error when none is open.
    void ChooseButton(int buttonIndex);
    // Alerts shown and not closed yet.
    std::size_t OpenAlerts() const { return open_.Size(); }

private:
    PendingCalls<AlertCallback> open_;
};

}  // namespace platform
