#pragma once
// Smooth edges for drivers where multisampling is dear (a software rasterizer pays for every sample):
// the scene is drawn into a plain colour texture, then copied into the framebuffer that was current
// through a filter that finds edges by their brightness and blends across them. One extra screen
// pass instead of four samples per pixel; the UI, drawn after, is smooth already.
#include "frontend/Gl.h"

namespace frontend {

class EdgeFilterTarget {
public:
    // Makes the target current for a frame of width x height pixels (the first one compiles the
    // filter); false when drawing goes straight to the window's framebuffer (the driver could not
    // make the target).
    bool Begin(int width, int height);
    // Filters the frame into the framebuffer that was current at Begin and makes that current again.
    void End();
    bool usable() const { return usable_; }

private:
    bool Allocate(int width, int height);

    int width_ = 0, height_ = 0;
    bool usable_ = true, active_ = false;
    GLuint destination_ = 0;
    GlFramebuffer framebuffer_;
    GlTexture color_;
    GlRenderbuffer depth_;
    GlProgram filter_;
    GlVertexArray triangle_;
    GLint uTexel_ = -1, uFrame_ = -1;
};

// Whether the GL driver draws on the CPU, where multisampling costs a full pass per sample.
bool SoftwareRasterizer();

}  // namespace frontend
