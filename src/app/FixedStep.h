#pragma once
// The window's game clock: the game logic steps at a fixed rate whatever the display does (30, 60
// or 144 Hz, or a stall), so every timing rule and every recorded run is the same on any screen.
// Time owed is capped, so after a long stall the game goes on instead of racing to catch up.
namespace app {

class FixedStep {
public:
    // step: seconds per game step; maxBehind: the most time the clock may owe the game.
    FixedStep(double step, double maxBehind);
    // Adds the real time since the last call; returns how many steps to run now.
    int Advance(double elapsedSeconds);
    // How far the clock is into the next step, 0..1 (drawing may interpolate by it).
    double alpha() const { return owed_ / step_; }
    // Forgets time owed (back from the background: that time did not pass for the game).
    void Reset() { owed_ = 0; }
    double step() const { return step_; }

private:
    double step_;
    double maxBehind_;
    double owed_ = 0;
};

}  // namespace app
