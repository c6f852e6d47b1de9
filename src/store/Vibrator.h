#pragma once
// The bridge to the device's vibration motor that honours the player's vibration preference.
#include <cstdint>

namespace Ombrel {

class Vibrator {
public:
    // Vibrates for the given milliseconds, unless the stored preference says vibration is off.
    static void Vibrate(int64_t miliseconds);
};

}  // namespace Ombrel
