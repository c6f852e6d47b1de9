#include "frontend/EdgeFilterTarget.h"

#include <cstring>

namespace frontend {

namespace {

const char* const FILTER_VS = R"(
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // At the far plane: the depth test keeps the filter to pixels the scene drew.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The four diagonal neighbours tell the edge's direction (across the brightness change); two
// look-ups along the edge, a third and a quarter of a step out and then further, blend it. Where the
// wider blend strays outside the neighbourhood's brightness it crossed another edge, and the
// narrower one is kept. Flat areas come out as they went in.
const char* const FILTER_FS = R"(
uniform sampler2D uFrame;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec2 texel = 1.0 / vec2(textureSize(uFrame, 0));
    vec2 uv = (vec2(at) + 0.5) * texel;
    // Neighbours of a pixel on the frame's border are taken from the border itself.
    ivec2 lo1 = max(at - 1, ivec2(0)), hi1 = min(at + 1, textureSize(uFrame, 0) - 1);
    vec3 m = texelFetch(uFrame, at, 0).rgb;
    float lNW = Luma(texelFetch(uFrame, ivec2(lo1.x, hi1.y), 0).rgb);
    float lNE = Luma(texelFetch(uFrame, hi1, 0).rgb);
    float lSW = Luma(texelFetch(uFrame, lo1, 0).rgb);
    float lSE = Luma(texelFetch(uFrame, ivec2(hi1.x, lo1.y), 0).rgb);
    float lM = Luma(m);
    float lo = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float hi = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (hi - lo < max(0.03, hi * 0.1)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * texel;
    vec3 a = 0.5 * (texture(uFrame, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uFrame, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, uv - dir * 0.5).rgb + texture(uFrame, uv + dir * 0.5).rgb);
    float lB = Luma(b);
    fragColor = vec4((lB < lo || lB > hi) ? a : b, 1.0);
}
)";

// The pixels' order in memory when the driver reads and stores them as the window keeps them
// (blue first): the copy through memory is then two plain copies of the rows.
constexpr GLenum BGRA = 0x80E1;  // GL_BGRA, GL_BGRA_EXT

bool ReadsAndStoresBgra() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    if (!IsGles()) return true;
    return epoxy_has_gl_extension("GL_EXT_read_format_bgra") &&
           epoxy_has_gl_extension("GL_EXT_texture_format_BGRA8888");
#endif
}

}  // namespace

bool SoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (std::strstr(name, soft)) return true;
    return false;
}

bool EdgeFilterTarget::Allocate(int width, int height) {
    if (!filter_.get()) {
        filter_ = CompileProgram(FILTER_VS, FILTER_FS);
        uFrame_ = glGetUniformLocation(filter_.get(), "uFrame");
        triangle_ = MakeVertexArray();
        pixelFormat_ = ReadsAndStoresBgra() ? BGRA : GL_RGBA;
    }
    // OpenGL ES names a blue-first texture by its order alone; desktop OpenGL stores it as RGBA8.
    GLint internalFormat = pixelFormat_ == BGRA && IsGles() ? static_cast<GLint>(BGRA) : GL_RGBA8;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    while (glGetError() != GL_NO_ERROR) {
    }  // what went before is not this texture's failure
    color_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, pixelFormat_, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) return false;
    framebuffer_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
    // Without it the copy goes through memory for good.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) framebuffer_.Reset();
    return true;
}

bool EdgeFilterTarget::Begin(int width, int height) {
    active_ = BeginFrame(width, height);
    return active_;
}

void EdgeFilterTarget::CopyAside() {
    if (blitReady_ && framebuffer_.get()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, destination_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.get());
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, destination_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, pixelFormat_, GL_UNSIGNED_BYTE, pixels_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, color_.get());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, pixelFormat_, GL_UNSIGNED_BYTE, pixels_.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool EdgeFilterTarget::PrepareBlit() {
    if (blitReady_ || !usable_ || !framebuffer_.get()) return false;
    GLint read = 0, draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    // From the window, as every frame's copy: the driver's shaders depend on both formats, not on
    // the size. The pixel lands in the copy, which the next frame overwrites.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.get());
    glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    blitReady_ = true;
    return true;
}

void EdgeFilterTarget::End() {
    if (!active_) return;
    active_ = false;
    CopyAside();
    glBindFramebuffer(GL_FRAMEBUFFER, destination_);
    glViewport(0, 0, width_, height_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);  // in front of the far plane: where the scene drew something
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(filter_.get());
    glUniform1i(uFrame_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_.get());
    glBindVertexArray(triangle_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
