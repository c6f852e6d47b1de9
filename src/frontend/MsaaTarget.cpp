/*
 * Draws a frame into multisampled colour and depth storage and copies the averaged colour to the
 * framebuffer it stands in for. Begin and End bracket the scene, and End does nothing unless Begin
 * returned true. The constructor already queries the driver, so a GL context must be current by
 * then.
 */
#include "frontend/MsaaTarget.h"

#include <algorithm>

namespace frontend {

MsaaTarget::MsaaTarget(int samples) : wanted_(samples) {
    GLint most = 0;
    // Should the query fail, `most` stays 0 and the target counts as unusable, as it does with a
    // single sample.
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::min(wanted_, static_cast<int>(most));
    usable_ = samples_ > 1;
}

bool MsaaTarget::Allocate(int width, int height) {
    framebuffer_ = MakeFramebuffer();
    color_ = MakeRenderbuffer();
    depth_ = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, color_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, WindowColorFormat(), width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    // Depth needs the same sample count as colour, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) framebuffer_.Reset();
    return complete;
}

bool MsaaTarget::Begin(int width, int height) {
    if (!BeginFrame(width, height)) return false;
    // Empties the error queue, so that End does not take an old error for a refused copy.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    active_ = true;
    return true;
}

void MsaaTarget::End() {
    if (!active_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination_);
    // A multisampled source has to be copied at its own size, hence the equal rectangles. Depth is
    // not carried over.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A driver that refuses the copy gets its frames drawn straight from the next one on.
    if (glGetError() != GL_NO_ERROR) GiveUp();
    glBindFramebuffer(GL_FRAMEBUFFER, destination_);
    active_ = false;
}

}  // namespace frontend
