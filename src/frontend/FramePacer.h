#pragma once
// Frame pacing decided by measurement. Some drivers accept a swap interval and still return from
// every swap at once (SDL's offscreen driver on llvmpipe): the window then must sleep to the
// display's refresh itself, and finish each frame, or the GPU's queue of unfinished frames (and
// its memory) grows without bound. The pacer looks at how long swaps take, batch by batch.
#include <cstddef>

namespace frontend {

class FramePacer {
public:
    // refreshSeconds: the display's refresh period (1/60 s when the display does not say).
    explicit FramePacer(double refreshSeconds);

    // How long one swap took. Every SAMPLE swaps decide again whether swaps wait for the display.
    void SwapTook(double seconds);
    // Swaps wait for the display's refresh (as measured; false until the first batch is in).
    bool swapsBlock() const { return swapsBlock_; }
    // Frames must be finished after the swap: nothing else keeps the GPU's queue short.
    bool mustFinish() const { return !swapsBlock_; }
    // How long to sleep after a frame that kept the loop busy for frameSeconds: the rest of the
    // refresh period when swaps do not wait, else nothing.
    double SleepAfter(double frameSeconds) const;
    double refreshSeconds() const { return refresh_; }

    static constexpr size_t SAMPLE = 8;
    // A swap that waits for the display takes a good part of its period even when drawing is slow.
    static constexpr double BLOCKING_SHARE = 0.2;

private:
    double refresh_;
    double samples_[SAMPLE] = {};
    size_t count_ = 0;
    bool swapsBlock_ = false;
};

}  // namespace frontend
