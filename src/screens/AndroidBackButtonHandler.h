#pragma once
// The device's back key (Escape on the desktop): asks whether to leave the game with the system's
// two-button alert, on every screen and in every run state; "Yes" quits.
#include <string>

#include "engine/Component.h"

namespace Ombrel {

class AndroidBackButtonHandler : public engine::Component {
public:
    // Editor data.
    std::string title = "Exit Game";
    std::string message = "Are you sure you want to exit?";
    std::string yesButton = "Yes";
    std::string noButton = "No";

    // Alerts shown and not answered yet (each release of the key asks for another).
    int openAlerts = 0;

    void Update() override;
    // Shows the exit alert.
    void ShowExitAlert();
};

}  // namespace Ombrel
