#pragma once
// Records every vibration the game asked for.
#include <cstdint>
#include <vector>

#include "platform/Vibration.h"

namespace platform {

class FakeVibration : public Vibration {
public:
    // Durations in milliseconds, in order.
    std::vector<int64_t> vibrations;

    void Vibrate(int64_t milliseconds) override { vibrations.push_back(milliseconds); }
};

}  // namespace platform
