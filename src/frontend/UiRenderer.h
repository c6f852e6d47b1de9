#pragma once
// Draws the laid-out UI over the scene: textured quads from the sprite atlas and the font atlas,
// in order, blended.
#include <vector>

#include "frontend/Font.h"
#include "frontend/Gl.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/UiLayout.h"

namespace frontend {

class UiRenderer {
public:
    // Needs a current GL context; uploads the atlases (the font may be null: no texts then).
    UiRenderer(const SpriteAtlas& sprites, const Font* font);

    // Draws the quads in order over what is in the framebuffer of width x height pixels.
    void Draw(const std::vector<UiQuad>& quads, int width, int height);

private:
    GlProgram program_;
    GlTexture sprites_, font_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    std::vector<float> upload_;
    GLint uScreen_ = -1;
};

}  // namespace frontend
