#pragma once
// The screen controller, as far as the run's state machine reaches it: the game-over screen's
// continue offer (its panel, the countdown panel and text, the not-enough-diamonds popup).
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Ui.h"

namespace Ombrel {

class UIManager : public engine::Component {
public:
    // The game-over screen with its continue offers.
    engine::Ref<engine::GameObject> gameOverPanel;
    // Shown while a continue counts down.
    engine::Ref<engine::GameObject> continueCounterPanel;
    // The countdown's seconds.
    engine::Ref<engine::Text> continueCounterText;
    // Told to the player when a continue for diamonds cannot be paid.
    engine::Ref<engine::GameObject> notEnoughDiamondsPopup;

    // Closes the not-enough-diamonds popup (its button).
    void HideNotEnoughDiamondsPopup();
};

}  // namespace Ombrel
