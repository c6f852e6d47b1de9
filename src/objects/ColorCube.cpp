#include "objects/ColorCube.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "flow/GameManager.h"
#include "objects/BranchController.h"
#include "player/PlayerController.h"

namespace Ombrel {

void ColorCube::CallColorBoxChangeColor() {
    collisionCounter = 0;
    StartCoroutine(ChangeColor());
}

engine::Routine ColorCube::ChangeColor() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || cubeColors.empty()) co_return;
    // Runs until the attachment is switched off.
    for (;;) {
        for (engine::Color c : cubeColors) {
            renderer->OwnMaterial().SetColor("_BaseColor", c);
            co_await engine::Wait(FLICKER_PAUSE);
        }
    }
}

void ColorCube::OnTriggerEnter(engine::BoxCollider& other) {
    if (!other.gameObject().CompareTag("Branch")) return;
    // The branch hears this contact too, and first, and rebuilds itself in the figure's colour.
    if (++collisionCounter < BRANCHES_PER_ACTIVATION) return;
    collisionCounter = 0;
    if (GameManager* manager = gameManager.Get()) {
        manager->inColorCubeActive = false;
        // The slow mode lasts while any special cube still acts.
        if (!manager->inLazerCubeActive && !manager->inBlackCubeActive)
            manager->isGamePlayPowerUpMode = false;
        if (PlayerController* figure = manager->playerController.Get()) figure->changePlayerColor = false;
    }
    gameObject().SetActive(false);
}

}  // namespace Ombrel
