#pragma once
// Prepares the run on the scene's first frame. The level builder makes this call itself once it is
// part of the scene (after laying out the opening stretch); until then this component stands in.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Ombrel {
class GameManager;
}

namespace scene {

class RunPreparer : public engine::Component {
public:
    // The game manager whose run it prepares.
    engine::Ref<Ombrel::GameManager> gameManager;

    // Calls GameManager::PrepareGame once, on the first frame.
    void Start() override;
};

}  // namespace scene
