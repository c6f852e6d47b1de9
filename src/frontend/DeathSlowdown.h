#pragma once
// The moment of a death played slowly in the picture: for SLOW seconds after it the look's clock
// (the figure's fall, the bursts, the jolt, the particles) runs at RATE of game time, then runs
// faster for CATCH_UP seconds until it is level with the game again. The game itself steps as
// always, so a run, its replay and its hash are the same with or without it.
namespace frontend {

class DeathSlowdown {
public:
    static constexpr double SLOW = 0.4;      // seconds of game time played slowly
    static constexpr double RATE = 0.3;      // the look's speed meanwhile
    static constexpr double CATCH_UP = 0.3;  // seconds of game time to get level again

    void Start(double now) { start_ = now; }
    // The look's clock at game time now: now itself outside the slow-down (and on a clock that
    // went back, as a fresh run's does); always moving on, never jumping.
    double LookTime(double now) const;

private:
    double start_ = -1e9;
};

}  // namespace frontend
