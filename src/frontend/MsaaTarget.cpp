#include "frontend/MsaaTarget.h"

#include <algorithm>

namespace frontend {

MsaaTarget::MsaaTarget(int samples) : wanted_(samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::min(wanted_, static_cast<int>(most));
    usable_ = samples_ > 1;
}

namespace {

// The resolve copies samples straight into the window's framebuffer, which needs the same colour
// format on both sides: read what the window has.
GLenum WindowColorFormat() {
    GLint bits[4] = {8, 8, 8, 8};
    const GLenum names[4] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                             GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int i = 0; i < 4; ++i)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, names[i], &bits[i]);
    if (bits[0] == 5 && bits[1] == 6) return GL_RGB565;
    return bits[3] > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace

bool MsaaTarget::Allocate(int width, int height) {
    framebuffer_ = MakeFramebuffer();
    color_ = MakeRenderbuffer();
    depth_ = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, color_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, WindowColorFormat(), width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    return complete;
}

bool MsaaTarget::Begin(int width, int height) {
    active_ = false;
    if (!usable_) return false;
    if ((width != width_ || height != height_) && !Allocate(width, height)) {
        // A driver that cannot make it once will not make it later: draw without it from now on.
        usable_ = false;
        framebuffer_.Reset();
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    active_ = true;
    return true;
}

void MsaaTarget::End() {
    if (!active_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A driver that refuses the copy gets its frames drawn straight from the next one on.
    if (glGetError() != GL_NO_ERROR) usable_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    active_ = false;
}

}  // namespace frontend
