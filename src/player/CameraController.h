#pragma once
// The main camera's follow: a background colour drawn per scene, and a drift along +x at a share
// of the carrier's set speed with a catch-up term, so that a figure held by a branch falls behind.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "flow/GameState.h"

namespace Ombrel {

class GameManager;
class ParentPlayerController;
class PlayerController;

class CameraController : public engine::Component {
public:
    // A lag beyond this many units is added to the camera's speed.
    static constexpr float CATCH_UP_THRESHOLD = 0.5f;

    // ---- editor data ----
    float camSpeedFactor = 0.8f;  // share of the carrier's speed at which the camera moves
    engine::Ref<GameManager> gameManager;
    engine::Ref<ParentPlayerController> parentPlayerController;
    engine::Ref<PlayerController> playerController;
    std::vector<engine::Color> colors;  // candidate background colours

    // Speed used in the latest frame, units per second.
    float CameraSpeed() const { return cameraSpeed; }

    void OnEnable() override;
    void OnDisable() override;
    // Draws the background colour, remembers the figure's offset and starts MoveCamera.
    void Start() override;
    // A continue brings the camera back level with a figure that fell behind its starting offset.
    void GameManager_GameStateChanged(GameState newState, GameState oldState);
    // Timed routine: one step along +x per frame while the figure runs freely.
    engine::Routine MoveCamera();

private:
    float cameraSpeed = 0;
    float defaultCameraSpeed = 0;
    float initialDeltaX = 0;
    engine::Ref<engine::GameObject> playerTransform;
    engine::Subscription stateSubscription_;
};

}  // namespace Ombrel
