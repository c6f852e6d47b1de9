#pragma once
// Smooth edges for drivers where multisampling is dear (a software rasterizer pays for every sample):
// the scene is drawn as usual into the framebuffer that was current, copied aside, and filtered back
// over itself where something was drawn: a filter that finds edges by their brightness and blends
// across them. The sky, where nothing was drawn, costs no filtering: the depth the scene left tells
// where it lies. The UI, drawn after, is smooth already.
// The copy: a framebuffer blit from the window is drawn by the driver with shaders of its own,
// compiled at their first use (some 20 ms on llvmpipe), so the first frames copy through memory
// instead (read back and stored again: two plain copies, some 1.3 ms a frame more than the blit),
// until a moment the loop has to spare has prepared the blit.
#include <cstdint>
#include <vector>

#include "frontend/FrameTarget.h"

namespace frontend {

class EdgeFilterTarget : public FrameTarget {
public:
    // Starts a frame of width x height pixels in the current framebuffer (the first one compiles
    // the filter); false when the driver cannot make the copy (the frame is drawn unfiltered).
    bool Begin(int width, int height);
    // Filters the frame drawn since Begin in place; the framebuffer stays current.
    void End();
    // Makes the driver compile the blit the copy takes from now on, with a blit of one pixel from
    // the window. False when there was nothing to prepare (done before, no frame yet, no blit).
    bool PrepareBlit();

private:
    bool Allocate(int width, int height) override;
    // Copies the frame drawn so far into color_.
    void CopyAside();

    GlTexture color_;
    GlFramebuffer framebuffer_;     // color_ as a blit's destination (none: the driver cannot)
    bool blitReady_ = false;        // PrepareBlit has run: the copy is a blit
    GLenum pixelFormat_ = GL_RGBA;  // the copy's order in memory and in color_
    std::vector<uint8_t> pixels_;   // the frame on its way through memory
    GlProgram filter_;
    GlVertexArray triangle_;
    GLint uFrame_ = -1;
};

// Whether the GL driver draws on the CPU, where multisampling costs a full pass per sample.
bool SoftwareRasterizer();

}  // namespace frontend
