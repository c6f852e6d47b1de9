#pragma once
// Records every vibration the game asked for.
#include <cstdint>
#include <vector>

#include "platform/fakes/RecentCalls.h"

#include "platform/Vibration.h"

namespace platform {

class FakeVibration : public Vibration {
public:
    // Durations in milliseconds, in order.
    RecentCalls<int64_t> vibrations;

    void Vibrate(int64_t milliseconds) override { vibrations.push_back(milliseconds); }
};

}  // namespace platform
