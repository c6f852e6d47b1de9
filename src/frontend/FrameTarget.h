#pragma once
// What the scene's smoothing targets (multisampling, the edge filter) share at the start of a
// frame: the framebuffer that was current then, which receives the finished frame (the window, or
// an off-screen capture target); remaking their buffers when the frame's size changes; and
// giving up for good on a driver that cannot make them.
#include "frontend/Gl.h"

namespace frontend {

class FrameTarget {
public:
    virtual ~FrameTarget() = default;
    bool usable() const { return usable_; }

protected:
    // Notes the current draw framebuffer as the destination and, when the size changed, remakes
    // the buffers (Allocate); leaves the destination current. False when the target is not used
    // for this frame: the driver could not make it, now or before.
    bool BeginFrame(int width, int height);
    // Makes the buffers for frames of width x height; false when the driver cannot.
    virtual bool Allocate(int width, int height) = 0;
    // Draws without the target from now on.
    void GiveUp() { usable_ = false; }

    int width_ = 0, height_ = 0;
    bool usable_ = true, active_ = false;
    GLuint destination_ = 0;  // the framebuffer current when the frame began
};

}  // namespace frontend
