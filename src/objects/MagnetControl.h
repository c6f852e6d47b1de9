#pragma once
// An item the magnet attracts: while the magnet is on and the item is near enough along the
// column it flies to the figure at twice the carrier's speed, and keeps flying after the magnet
// ends, until the figure picks it up or the run stops.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Ombrel {

class PlayerController;

class MagnetControl : public engine::Component {
public:
    // How much faster than the carrier a pulled item flies.
    static constexpr float PULL_SPEED_FACTOR = 2;

    // The figure, found on the first frame.
    engine::Ref<PlayerController> playerControl;

    // Set once the item flies to the figure.
    bool pulled() const { return pulled_; }

    void Start() override;

    // Waits, frame by frame, for the magnet with the item in reach; ends for good outside a run.
    engine::Routine WaitForMagnetMode();
    // Flies the item to the figure, every frame, until the run leaves Playing.
    engine::Routine MoveToPlayer();

private:
    bool pulled_ = false;
};

}  // namespace Ombrel
