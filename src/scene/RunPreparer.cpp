/*
 * Starts the run through the game manager, if its handle gives one.
 */
#include "scene/RunPreparer.h"

#include "flow/GameManager.h"

namespace scene {

void RunPreparer::Start() {
    if (Ombrel::GameManager* manager = gameManager.Get()) manager->PrepareGame();
}

}  // namespace scene
