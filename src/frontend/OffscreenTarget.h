#pragma once
// A framebuffer of its own (colour and depth) to draw into instead of the window, so a capture
// never touches the frame being made.
#include "frontend/ClipCapture.h"

namespace frontend {

class OffscreenTarget {
public:
    // Binds a target of width x height (made or remade as needed) for drawing and reading; false
    // when the driver refuses it (then the window's framebuffer stays bound).
    bool Bind(int width, int height);
    // Back to the window's framebuffer.
    static void Unbind();

private:
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_, depth_;
    int width_ = 0, height_ = 0;
};

}  // namespace frontend
