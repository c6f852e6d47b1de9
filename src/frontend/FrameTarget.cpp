#include "frontend/FrameTarget.h"

namespace frontend {

bool FrameTarget::BeginFrame(int width, int height) {
    active_ = false;
    if (!usable_) return false;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    destination_ = static_cast<GLuint>(target);
    if (width != width_ || height != height_) {
        bool made = Allocate(width, height);
        width_ = width;
        height_ = height;
        // A driver that cannot make it once will not make it later.
        if (!made) usable_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, destination_);
    }
    return usable_;
}

}  // namespace frontend
