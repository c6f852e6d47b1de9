#include "frontend/DeathSlowdown.h"

namespace frontend {

double DeathSlowdown::LookTime(double now) const {
    double d = now - start_;
    if (d < 0 || d >= SLOW + CATCH_UP) return now;
    if (d < SLOW) return start_ + RATE * d;
    // Behind by (1 - RATE) * SLOW when the slow part ends; that is made up evenly.
    double behind = (1 - RATE) * SLOW;
    return start_ + RATE * SLOW + (d - SLOW) * (1 + behind / CATCH_UP);
}

}  // namespace frontend
