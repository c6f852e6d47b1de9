/*
 * Turns lists of UI quads into blended triangles over whatever the framebuffer already holds. The
 * constructor does the lasting work once: it compiles one shader program, uploads the sprite and
 * font atlases as textures and records the vertex layout. Draw then expands the quads into a CPU
 * array, sends it to the GPU and issues a single draw call, so sprites and glyphs mix freely
 * without texture switches. A flag in each vertex tells the fragment shader which atlas to sample.
 */
#include "frontend/UiRenderer.h"

#include "frontend/EdgeFilterTarget.h"

namespace frontend {

namespace {

constexpr int VERTEX_FLOATS = 9;  // position, uv, premultiplied colour, which atlas

// Positions arrive in pixels with y up from the bottom. On a screen 1000 wide, x = 250 gives 250 /
// 1000 * 2 - 1 = -0.5 in clip space.
const char* UI_VS = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vGlyph;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGlyph = aGlyph;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites are premultiplied; a glyph's coverage scales the (premultiplied) text colour.
const char* UI_FS = R"(
in vec2 vUv;
in vec4 vColor;
in float vGlyph;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    if (vGlyph > 0.5)
        fragColor = vColor * texture(uFont, vUv).r;
    else
        fragColor = vColor * texture(uSprites, vUv);
}
)";

// Uploads an image with its smaller copies (made on the CPU: see MipChain.h). Storage made at
// once for exactly these levels is filled by a plain copy; level by level, the driver would guess a
// full chain and copy it all again into the right one at the first draw (some 2 ms on llvmpipe).
GlTexture Upload(GLenum internalFormat, GLenum format, int w, int h, const void* pixels,
                 const std::vector<MipLevel>& mips) {
    GlTexture t = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, t.get());
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel level 2
    // pixels wide would be read as 4 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (HasTextureStorage()) {
        // The level count includes the full-size image, hence one more than the smaller copies.
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(mips.size() + 1), internalFormat, w, h);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
        for (size_t i = 0; i < mips.size(); ++i)
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), 0, 0, mips[i].width, mips[i].height,
                            format, GL_UNSIGNED_BYTE, mips[i].pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
        for (size_t i = 0; i < mips.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), static_cast<GLint>(internalFormat),
                         mips[i].width, mips[i].height, 0, format, GL_UNSIGNED_BYTE, mips[i].pixels.data());
    }
    // Without this limit a chain that stops short of 1x1 counts as incomplete under a mipmap
    // filter, and sampling it gives black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(mips.size()));
    // A software rasterizer pays for each level it reads: there the nearest level is blended alone
    // (the UI is drawn at one size; only a panel coming or going may show a level change).
    GLint minify = SoftwareRasterizer() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips.empty() ? GL_LINEAR : minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

UiRenderer::UiRenderer(const SpriteAtlas& sprites, const Font* font) {
    program_ = CompileProgram(UI_VS, UI_FS);
    uScreen_ = glGetUniformLocation(program_.get(), "uScreen");
    glUseProgram(program_.get());
    // Sampler uniforms are set on the program in use, so glUseProgram comes first. Draw binds the
    // sprites to unit 0 and the font to unit 1 to match.
    glUniform1i(glGetUniformLocation(program_.get(), "uSprites"), 0);
    glUniform1i(glGetUniformLocation(program_.get(), "uFont"), 1);
    sprites_ = Upload(GL_RGBA8, GL_RGBA, SpriteAtlas::SIZE, SpriteAtlas::SIZE, sprites.pixels().data(),
                      sprites.mips());
    if (font)
        font_ = Upload(GL_R8, GL_RED, Font::ATLAS_WIDTH, Font::ATLAS_HEIGHT, font->atlas().data(),
                       font->atlasMips());
    else {
        // One texel of zero coverage stands in for the font, so a glyph quad adds nothing and the
        // shader needs no special case.
        const uint8_t none = 0;
        font_ = Upload(GL_R8, GL_RED, 1, 1, &none, {});
    }
    vao_ = MakeVertexArray();
    vertices_ = MakeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    // A vertex is 9 floats, 36 bytes. The offsets below (0, 2, 4 and 8 floats) must agree with the
    // shader's locations and with the order in which Draw pushes values.
    auto stride = static_cast<GLsizei>(VERTEX_FLOATS * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
}

void UiRenderer::Draw(const std::vector<UiQuad>& quads, int width, int height) {
    if (quads.empty()) return;
    upload_.clear();
    upload_.reserve(quads.size() * 6 * VERTEX_FLOATS);
    for (const UiQuad& q : quads) {
        float a = q.color.a;
        // Premultiplied to suit the blend function: red 1 at alpha 0.5 becomes 0.5, and over white
        // gives 0.5 + 1 * (1 - 0.5) = 1.
        float c[4] = {q.color.r * a, q.color.g * a, q.color.b * a, a};
        // Corners 0 and 1 take v1, corners 2 and 3 take v0; the corners must run around the quad,
        // since the two triangles share the diagonal 0 to 2.
        float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v1, q.v1, q.v0, q.v0};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            auto k = static_cast<size_t>(i);
            upload_.insert(upload_.end(), {q.corners[k].x, q.corners[k].y, us[k], vs[k], c[0], c[1], c[2],
                                           c[3], q.glyph ? 1.0f : 0.0f});
        }
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.get());
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprites_.get());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font_.get());
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    // Replaces the whole buffer, so Draw can be called several times in a frame with lists of
    // different lengths.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)), upload_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() * 6));
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
}

}  // namespace frontend
