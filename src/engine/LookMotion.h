#pragma once
// A look that turns and bobs by itself: an item's spin about its own up axis and its bob out
// along its parent's up axis and back. The window adds the motion when it draws, from the game
// time; the simulation never steps it, so the object's transform stays where it was put and a
// thousand spinning items cost a frame nothing.
#include <cmath>
#include <limits>

namespace engine {

struct LookMotion {
    float spinDegreesPerSecond = 0;
    float bobHeight = 0;   // how far out the bob goes
    float bobSeconds = 1;  // one bob out and back
    double since = 0;      // game time at which the motion is at its start (no turn, not out)
    // Game time at which the bob stopped: from then on it stays where it was.
    double bobStoppedAt = std::numeric_limits<double>::infinity();

    bool moves() const { return spinDegreesPerSecond != 0 || bobHeight != 0; }

    // Degrees turned at game time `time`, in [0, 360).
    float SpinDegreesAt(double time) const {
        double turned = std::fmod(static_cast<double>(spinDegreesPerSecond) * (time - since), 360.0);
        return static_cast<float>(turned < 0 ? turned + 360 : turned);
    }
    // How far out at game time `time`: from 0 out to bobHeight over half a bob, and back.
    float BobAt(double time) const {
        if (bobHeight == 0 || !(bobSeconds > 0)) return 0;
        double into =
            std::fmod((time < bobStoppedAt ? time : bobStoppedAt) - since, static_cast<double>(bobSeconds));
        if (into < 0) into += bobSeconds;
        double half = bobSeconds * 0.5;
        double out = into < half ? into / half : 2 - into / half;
        return bobHeight * static_cast<float>(out < 0 ? 0 : out > 1 ? 1 : out);
    }
    // Stops the bob where it is at game time `time` (a later stop changes nothing).
    void StopBob(double time) {
        if (time < bobStoppedAt) bobStoppedAt = time;
    }
};

}  // namespace engine
