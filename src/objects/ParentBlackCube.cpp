#include "objects/ParentBlackCube.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "flow/GameNames.h"
#include "objects/BranchController.h"

namespace Ombrel {

void ParentBlackCube::Start() {
    branchCollisionCounter = 0;
}

void ParentBlackCube::OnTriggerEnter(engine::BoxCollider& other) {
    engine::GameObject& go = other.gameObject();
    if (!go.CompareTag(Tag::BRANCH)) return;
    // A branch already at the figure is left to the colour rule.
    if (!(go.transform().position().x - MIN_LEAD > transform().position().x)) return;
    if (++branchCollisionCounter > MAX_BRANCHES) return;
    if (auto* branch = go.GetComponent<BranchController>()) branch->WaitForBlackHoleMode();
    other.SetEnabled(false);
}

}  // namespace Ombrel
