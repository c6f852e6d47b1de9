#include "frontend/EdgeFilterTarget.h"

#include <cstring>

namespace frontend {

namespace {

const char* const FILTER_VS = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The four diagonal neighbours tell the edge's direction (across the brightness change); two
// look-ups along the edge, a third and a quarter of a step out and then further, blend it. Where the
// wider blend strays outside the neighbourhood's brightness it crossed another edge, and the
// narrower one is kept. Flat areas come out as they went in.
const char* const FILTER_FS = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uFrame, vUv).rgb;
    float lNW = Luma(texture(uFrame, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lNE = Luma(texture(uFrame, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lSW = Luma(texture(uFrame, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lSE = Luma(texture(uFrame, vUv + vec2(1.0, -1.0) * uTexel).rgb);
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
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uFrame, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uFrame, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
    float lB = Luma(b);
    fragColor = vec4((lB < lo || lB > hi) ? a : b, 1.0);
}
)";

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
        uTexel_ = glGetUniformLocation(filter_.get(), "uTexel");
        uFrame_ = glGetUniformLocation(filter_.get(), "uFrame");
        triangle_ = MakeVertexArray();
    }
    framebuffer_ = MakeFramebuffer();
    color_ = MakeTexture();
    depth_ = MakeRenderbuffer();
    glBindTexture(GL_TEXTURE_2D, color_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    return complete;
}

bool EdgeFilterTarget::Begin(int width, int height) {
    active_ = false;
    if (!usable_) return false;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    destination_ = static_cast<GLuint>(target);
    if ((width != width_ || height != height_) && !Allocate(width, height)) {
        // A driver that cannot make it once will not make it later: draw without it from now on.
        usable_ = false;
        framebuffer_.Reset();
        glBindFramebuffer(GL_FRAMEBUFFER, destination_);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    active_ = true;
    return true;
}

void EdgeFilterTarget::End() {
    if (!active_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, destination_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(filter_.get());
    glUniform2f(uTexel_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    glUniform1i(uFrame_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_.get());
    glBindVertexArray(triangle_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
    active_ = false;
}

}  // namespace frontend
