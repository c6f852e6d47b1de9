#pragma once
// The wall-clock override of scripted and replayed runs (`--now 2026-12-24T10:00:00Z`): the game's
// clock starts at the given instant and moves on with the game's own time, so a daily reward and
// its countdown come out the same on every run.
#include <cstdint>
#include <optional>
#include <string_view>

#include "store/Clock.h"

namespace app {

// Ticks (100 ns since 0001-01-01 UTC) of a UTC instant written YYYY-MM-DDTHH:MM:SSZ; nullopt for
// anything else (other forms, impossible dates, years before 1 or after 9999).
std::optional<int64_t> ParseUtcInstant(std::string_view text);

// The given instant plus the game time since the program started.
class GameTimeClock : public Ombrel::Clock {
public:
    explicit GameTimeClock(int64_t startTicks) : start_(startTicks) {}
    int64_t UtcNowTicks() const override;

private:
    int64_t start_;
};

}  // namespace app
