#pragma once
// The first run's lesson: a finger and "TAP TO TURN" near the bottom of the screen from the start
// of the very first run until its first tap, and never again. That the player has tapped once is
// kept in the settings store, so a restart does not bring the hint back; a run that ends without
// a tap leaves it to the next run.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Ombrel {

class TapHint : public engine::Component {
public:
    static constexpr const char* PREF_KEY = "OMBREL_TAP_HINT_SEEN";

    engine::Ref<engine::GameObject> hint;  // the finger and the caption, hidden at first

    void Start() override;
    void Update() override;
    // The player has tapped in a run once (read from the store).
    static bool Seen();

private:
    bool seen_ = false;
};

}  // namespace Ombrel
