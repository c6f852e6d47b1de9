#pragma once
// Smooth edges for drivers where multisampling is dear (a software rasterizer pays for every sample):
// the scene is drawn as usual into the framebuffer that was current, copied aside (read into memory
// and stored in a texture), and filtered back over itself where something was drawn: a filter that finds
// edges by their brightness and blends across them. The sky, where nothing was drawn, costs no filtering: the
// depth the scene left tells where it lies. The UI, drawn after, is smooth already.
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

private:
    bool Allocate(int width, int height) override;
    // Copies the frame drawn so far into color_.
    void CopyAside();

    GlTexture color_;
    GLenum pixelFormat_ = GL_RGBA;  // the copy's order in memory and in color_
    std::vector<uint8_t> pixels_;   // the frame on its way through memory
    GlProgram filter_;
    GlVertexArray triangle_;
    GLint uFrame_ = -1;
};

// Whether the GL driver draws on the CPU, where multisampling costs a full pass per sample.
bool SoftwareRasterizer();

}  // namespace frontend
