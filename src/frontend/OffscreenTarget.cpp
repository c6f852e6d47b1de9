/*
 * Keeps one framebuffer with colour and depth storage and rebuilds it only when the requested size
 * changes, so repeated captures of one size reuse it.
 */
#include "frontend/OffscreenTarget.h"

namespace frontend {

namespace {
GlRenderbuffer Storage(GLenum format, int width, int height) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return GlRenderbuffer(id);
}
}  // namespace

bool OffscreenTarget::Bind(int width, int height) {
    if (!framebuffer_.get() || width != width_ || height != height_) {
        GLuint id = 0;
        glGenFramebuffers(1, &id);
        framebuffer_ = GlFramebuffer(id);
        color_ = Storage(WindowColorFormat(), width, height);  // the same as the window, for the resolve
        depth_ = Storage(GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
        // The size is noted before the completeness check, so after a refusal another call at that
        // size checks again without allocating again.
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Unbind();
        return false;
    }
    return true;
}

void OffscreenTarget::Unbind() {
    // Binds framebuffer 0 whatever was bound before Bind, so a caller drawing into another target
    // must bind that again itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace frontend
