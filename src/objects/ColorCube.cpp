#include "objects/ColorCube.h"
#include "flow/GameNames.h"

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
    // Runs until the attachment is switched off. The renderer is looked up after every pause: no
    // pointer is kept across a wait.
    for (size_t index = 0; !cubeColors.empty(); index = (index + 1) % cubeColors.size()) {
        auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
        if (!renderer) co_return;
        renderer->OwnMaterial().SetColor(Prop::BASE_COLOR, cubeColors[index]);
        co_await engine::Wait(FLICKER_PAUSE);
    }
}

void ColorCube::OnTriggerEnter(engine::BoxCollider& other) {
    if (!other.gameObject().CompareTag(Tag::BRANCH)) return;
    // The branch hears this contact too, and first, and rebuilds itself in the figure's colour.
    if (++collisionCounter < BRANCHES_PER_ACTIVATION) return;
    collisionCounter = 0;
    if (GameManager* manager = gameManager.Get()) {
        manager->SpecialCubeEnded(&GameManager::inColorCubeActive);
        if (PlayerController* figure = manager->playerController.Get()) figure->changePlayerColor = false;
    }
    gameObject().SetActive(false);
}

}  // namespace Ombrel
