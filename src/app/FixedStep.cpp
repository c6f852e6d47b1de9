#include "app/FixedStep.h"

#include <algorithm>

namespace app {

FixedStep::FixedStep(double step, double maxBehind) : step_(step), maxBehind_(std::max(maxBehind, step)) {}

int FixedStep::Advance(double elapsedSeconds) {
    owed_ = std::min(owed_ + std::max(elapsedSeconds, 0.0), maxBehind_);
    int steps = 0;
    // A hair of slack, so that a display at exactly the step rate gets one step per frame even
    // when its frame times are rounded a little short.
    const double slack = step_ * 1e-3;
    while (owed_ + slack >= step_) {
        owed_ = std::max(0.0, owed_ - step_);
        ++steps;
    }
    return steps;
}

}  // namespace app
