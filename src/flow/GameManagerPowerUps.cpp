// The game manager's power-up activations: each one lengthens the mode's counter by the stored
// duration plus ten, up to a cap, and switches the mode on.
#include <cmath>
#include <cstdint>

#include "flow/GameManager.h"
#include "store/MagnetSecondManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SpeedUpSecondManager.h"

namespace Ombrel {

namespace {

constexpr int64_t POWER_UP_CAP = 50;
constexpr float POWER_UP_BONUS = 10;

// The cap test runs on whole numbers: trunc(counter) + trunc(duration) + 10 >= 50.
bool ReachesCap(float counter, float duration) {
    auto whole = [](float v) { return static_cast<int64_t>(std::trunc(v)); };
    return whole(counter) + whole(duration) + static_cast<int64_t>(POWER_UP_BONUS) >= POWER_UP_CAP;
}

// Magnet and shield: lengthen the counter by the duration plus ten, or set it to the cap when that
// would reach it.
void ExtendUpToCap(float& counter, float duration) {
    if (ReachesCap(counter, duration)) {
        counter = static_cast<float>(POWER_UP_CAP);
    } else {
        counter += duration + POWER_UP_BONUS;
    }
}

}  // namespace

void GameManager::SpeedUpCollionController() {
    float duration = 0;
    if (auto* stored = SpeedUpSecondManager::Instance->Get()) duration = stored->SpeedUpSecond();
    // At the cap the speed-up keeps its counter as it is (shield and magnet are set to the cap).
    if (!ReachesCap(speedUpResetCounter, duration)) speedUpResetCounter += duration + POWER_UP_BONUS;
    isSpeedUpMode = true;
    isSpeedUpPowerUpVisible = true;
}

void GameManager::MagnetCollionController() {
    float duration = 0;
    if (auto* stored = MagnetSecondManager::Instance->Get()) duration = stored->MagnetSecond();
    ExtendUpToCap(magnetResetCounter, duration);
    isMagnetMode = true;
}

void GameManager::ShieldCollionController() {
    float duration = 0;
    if (auto* stored = ShieldSecondManager::Instance->Get()) duration = stored->ShieldSecond();
    ExtendUpToCap(shieldResetCounter, duration);
    isShieldMode = true;
}

}  // namespace Ombrel
