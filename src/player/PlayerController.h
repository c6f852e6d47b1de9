#pragma once
// The figure's logic, as far as the run's state machine reaches it: the death event and the run
// flags that a continue hands back.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ProgramStatic.h"

namespace Ombrel {

class PlayerController : public engine::Component {
public:
    // Raised once per death of the figure; the game manager pauses the run on it.
    static inline engine::ProgramStatic<engine::Event<>> PlayerDie{};

    // Editor data: the running clip; the figure's animator has a state of the same name.
    std::string playingAnim;

    // The figure is in a live run.
    bool isPlayerRunning = false;
    // Taps are ignored.
    bool touchDisable = true;
};

}  // namespace Ombrel
