#pragma once
// The scene is drawn into a multisampled framebuffer and resolved into the window's: smooth edges
// on every mesh (the UI, drawn after, is smooth already). Where the driver offers no multisampled
// framebuffer the scene is drawn straight into the window's.
#include "frontend/FrameTarget.h"

namespace frontend {

class MsaaTarget : public FrameTarget {
public:
    // Wants this many samples per pixel (fewer where the driver offers fewer).
    explicit MsaaTarget(int samples);

    // Makes the target current for a frame of width x height pixels; false when drawing goes
    // straight to the window's framebuffer.
    bool Begin(int width, int height);
    // Resolves the frame into the framebuffer that was current at Begin (the window's, or an
    // off-screen target) and makes that current again.
    void End();
    int samples() const { return samples_; }

private:
    bool Allocate(int width, int height) override;

    int wanted_ = 0, samples_ = 0;
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_, depth_;
};

}  // namespace frontend
