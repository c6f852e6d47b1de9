/*
 * Fits an orthographic view along the light around a ball in front of the camera, and owns the
 * depth texture and framebuffer that view is drawn into. A shadow pass runs between Begin and End,
 * which save and restore the framebuffer binding, and the texture is sampled afterwards.
 */
#include "frontend/ShadowMap.h"

#include <cmath>

namespace frontend {

ShadowFrame ShadowFrame::For(const CameraView& view, engine::Vector3 lightDirection, float focusDepth,
                             float radius, int size) {
    using engine::Vector3;
    Vector3 f = lightDirection.Normalized();
    // Within about 18 degrees of vertical the y axis runs nearly parallel to the light and the
    // cross product would shrink towards zero, so x takes over.
    Vector3 upRef = std::fabs(f.y) < 0.95f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
    Vector3 right = Vector3::Cross(upRef, f).Normalized();
    Vector3 up = Vector3::Cross(f, right);
    Vector3 focus = view.position + view.rotation * Vector3{0, 0, focusDepth};
    // Snapped across the light to the map's texels; along it, depth precision is not at stake.
    float texel = 2 * radius / static_cast<float>(size);
    // With radius 32 and size 1024 a texel is 0.0625, so 10.1 snaps down to 161 texels, 10.0625.
    float cx = std::floor(Vector3::Dot(focus, right) / texel) * texel;
    float cy = std::floor(Vector3::Dot(focus, up) / texel) * texel;
    float cz = Vector3::Dot(focus, f);
    // Tall enough along the light to hold everything that can throw a shadow into the ball.
    float halfDepth = radius * 2.5f;
    ShadowFrame s;
    s.focus = focus;
    s.radius = radius;
    Mat4& m = s.viewProjection;
    // Each row is a dot product with one light axis, divided so that the ball spans -1 to 1 across
    // the map; depth spans 2.5 radii either way.
    const Vector3 rows[3] = {right * (1 / radius), up * (1 / radius), f * (1 / halfDepth)};
    const float offsets[3] = {-cx / radius, -cy / radius, -cz / halfDepth};
    for (int r = 0; r < 3; ++r) {
        m.at(r, 0) = rows[r].x;
        m.at(r, 1) = rows[r].y;
        m.at(r, 2) = rows[r].z;
        m.at(r, 3) = offsets[r];
    }
    m.at(3, 0) = m.at(3, 1) = m.at(3, 2) = 0;
    m.at(3, 3) = 1;
    return s;
}

GlTexture MakeShadowDepthTexture(int size) {
    GlTexture depth = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, depth.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Only level 0 exists, so the default mipmapped filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    return depth;
}

ShadowMap::ShadowMap(int size) : size_(size) {
    depth_ = MakeShadowDepthTexture(size);
    framebuffer_ = MakeFramebuffer();
    // The binding is put back below, so making a map does not disturb the caller's target.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off; the
    // framebuffer object remembers both.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    usable_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Call End only after this returned true, since previous_ is set only then.
bool ShadowMap::Begin() {
    if (!usable_) return false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so it must be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

// Brings back the framebuffer alone; the viewport stays at the map's size.
void ShadowMap::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
}

}  // namespace frontend
