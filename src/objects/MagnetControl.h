#pragma once
// An item the magnet attracts: while the magnet is on and the item is near enough along the
// column it flies to the figure at twice the carrier's speed, and keeps flying after the magnet
// ends, until the figure picks it up or the run stops. An item made before the run started, or
// that saw the run stop, is never pulled (again).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Ombrel {

class GameManager;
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
    // Every frame: the watch for the magnet, then the pull. Either switches this component off
    // for good once the run is not Playing.
    void Update() override;

private:
    // One frame of each: the watch says whether the pull starts now; the pull moves the item.
    bool WaitForMagnetMode(GameManager& gm);
    void MoveToPlayer();

    bool pulled_ = false;
    int64_t lastLookFrame_ = -1;  // the last frame the watch looked at the run
};

}  // namespace Ombrel
