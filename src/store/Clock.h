#pragma once
// The wall clock, which the game gets from outside: the daily reward and the stored times read
// "now" only through the installed clock, so tests set the time by hand.
#include <cstdint>
#include <memory>

#include "store/DateTime.h"

namespace Ombrel {

class Clock {
public:
    virtual ~Clock() = default;
    // The current instant in ticks of 100 ns since 0001-01-01 00:00:00 UTC.
    virtual int64_t UtcNowTicks() const = 0;
};

// The device's clock.
class SystemClock : public Clock {
public:
    int64_t UtcNowTicks() const override;
};

// A clock that shows what it was told, for tests and scripted runs.
class SettableClock : public Clock {
public:
    // Starts at the given instant (ticks since 0001-01-01 UTC).
    explicit SettableClock(int64_t utcTicks = DateTime::UNIX_EPOCH_TICKS) : now_(utcTicks) {}
    int64_t UtcNowTicks() const override { return now_; }
    // Shows the instant of t from now on.
    void Set(DateTime t) { now_ = t.UniversalTicks(); }
    // Moves the time on (or back, for a negative length).
    void Advance(TimeSpan d) { now_ += d.count(); }

private:
    int64_t now_;
};

// The clock the game reads: the system clock until another one is installed.
Clock& CurrentClock();
// Replaces the clock (nullptr puts the system clock back) and gives the installed one.
Clock& InstallClock(std::unique_ptr<Clock> clock);

}  // namespace Ombrel
