/*
 * Owns the one clock that DateTime::Now reads and shifts the system clock's count since 1970 to
 * ticks since year 1.
 */
#include "store/Clock.h"

#include <chrono>

namespace Ombrel {

namespace {

std::unique_ptr<Clock>& Installed() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

}  // namespace

int64_t SystemClock::UtcNowTicks() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UNIX_EPOCH_TICKS + std::chrono::duration_cast<TimeSpan>(sinceEpoch).count();
}

Clock& CurrentClock() {
    return *Installed();
}

Clock& InstallClock(std::unique_ptr<Clock> clock) {
    // The previous clock is destroyed here, so references to it become invalid.
    Installed() = clock ? std::move(clock) : std::make_unique<SystemClock>();
    return *Installed();
}

}  // namespace Ombrel
