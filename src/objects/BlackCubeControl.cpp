/*
 * Counts the branch cubes that BranchController pulls in, on two tallies: one for closing,
 * whatever the colour, and one for pass credits, matching colours only. Cubes that cannot arrive
 * come through CubeLost, so the closing tally still fills.
 */
#include "objects/BlackCubeControl.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/ParentBlackCube.h"
#include "store/SoundManager.h"

namespace Ombrel {

void BlackCubeControl::Start() {
    globalCount = 1;
    count = 1;
    if (engine::GameObject* manager = engine::World::Current().FindWithTag(Tag::TRUNK_MANAGER))
        gameManager = manager->GetComponent<GameManager>();
}

void BlackCubeControl::OnTriggerEnter(engine::BoxCollider& other) {
    engine::GameObject& cube = other.gameObject();
    if (!cube.CompareTag(Tag::BRANCH_CUBE)) return;
    const auto* look = cube.GetComponent<engine::MeshRenderer>();
    const engine::Material* material = look ? look->material() : nullptr;
    // Colours are compared by value, so distinct materials can match; a cube without a material
    // earns no credit but still counts toward closing.
    if (material && playerMat &&
        engine::Color::Approximately(material->GetColor(Prop::BASE_COLOR),
                                     playerMat->GetColor(Prop::BASE_COLOR))) {
        if (++count == CUBES_PER_PASS) {
            if (GameManager* manager = gameManager.Get()) manager->AddCorrectPass();
            count = 0;
            SoundManager::Play(&SoundManager::havocSound);
        }
    }
    if (++globalCount == CUBES_PER_ACTIVATION) CloseHole();
    // Destroying the cube ends its MoveToBlackHole loop and lets the branch's SelectBranchCube
    // finish.
    engine::Destroy(&cube);
}

void BlackCubeControl::CubeLost() {
    if (++globalCount == CUBES_PER_ACTIVATION) CloseHole();
}

void BlackCubeControl::CloseHole() {
    if (GameManager* manager = gameManager.Get()) manager->SpecialCubeEnded(&GameManager::inBlackCubeActive);
    if (ParentBlackCube* outer = parentBlackCube.Get()) {
        outer->branchCollisionCounter = 0;
        outer->gameObject().SetActive(false);
    }
    // Zeroed here so that the next activation needs the full 96 cubes.
    globalCount = 0;
}

}  // namespace Ombrel
