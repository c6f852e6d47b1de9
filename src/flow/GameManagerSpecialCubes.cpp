// What the special cubes share: the carrier stays slow while any of them still acts.
#include "flow/GameManager.h"

namespace Ombrel {

void GameManager::StartSpecialCube(bool GameManager::*activeFlag) {
    isGamePlayPowerUpMode = true;
    this->*activeFlag = true;
}

void GameManager::SpecialCubeEnded(bool GameManager::*activeFlag) {
    this->*activeFlag = false;
    if (!inBlackCubeActive && !inColorCubeActive && !inLazerCubeActive) isGamePlayPowerUpMode = false;
}

}  // namespace Ombrel
