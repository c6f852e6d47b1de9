#pragma once
// The device's vibration motor. On a device without one, Vibrate does nothing.
#include <cstdint>

namespace platform {

class Vibration {
public:
    virtual ~Vibration() = default;

    // Vibrates once for the given duration.
    virtual void Vibrate(int64_t milliseconds) = 0;
};

}  // namespace platform
