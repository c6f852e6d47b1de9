#include "store/Vibrator.h"

#include "platform/Registry.h"
#include "store/SoundManager.h"

namespace Ombrel {

void Vibrator::Vibrate(int64_t miliseconds) {
    // The preference lives in the store, so it holds even before the sound manager exists.
    if (SoundManager::IsVibrationOff()) return;
    platform::Registry().vibration->Vibrate(miliseconds);
}

}  // namespace Ombrel
