#include "frontend/FramePacer.h"

#include <algorithm>

namespace frontend {

FramePacer::FramePacer(double refreshSeconds) : refresh_(refreshSeconds > 0 ? refreshSeconds : 1.0 / 60.0) {}

void FramePacer::SwapTook(double seconds) {
    samples_[count_++] = seconds;
    if (count_ < SAMPLE) return;
    // The median, so that one stall or one lucky swap does not decide.
    std::nth_element(samples_, samples_ + SAMPLE / 2, samples_ + SAMPLE);
    swapsBlock_ = samples_[SAMPLE / 2] >= BLOCKING_SHARE * refresh_;
    count_ = 0;
}

double FramePacer::SleepAfter(double frameSeconds) const {
    if (swapsBlock_) return 0;
    return std::max(0.0, refresh_ - frameSeconds);
}

}  // namespace frontend
