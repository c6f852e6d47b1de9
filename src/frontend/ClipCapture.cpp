/*
 * Runs a ring of three read-backs between the window and the recorder. Capture first hands over
 * the pixels of slots whose fence has passed, then, if the recorder wants a frame and the next
 * slot is free, scales the window into a small framebuffer and starts a new read. A slot's
 * non-null fence is its busy mark: it is set last when a read starts and cleared before the slot
 * is used again.
 */
#include "frontend/ClipCapture.h"

#include <cstring>

namespace frontend {

namespace {

GlRenderbuffer MakeColorTarget(int width, int height) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return GlRenderbuffer(id);
}

void Attach(GLuint framebuffer, GLuint color) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

// The fences are bare GL handles and are deleted by hand, which needs the GL context to be
// current.
ClipCapture::~ClipCapture() {
    for (Readback& s : slots_)
        if (s.fence) glDeleteSync(s.fence);
}

// Rebuilds a target only when its size changed or it was never made, so frames of a steady size
// allocate nothing here.
void ClipCapture::EnsureTargets(int width, int height, int sw, int sh, bool multisampled) {
    if (width != width_ || height != height_ || !small_.get()) {
        small_ = MakeFramebuffer();
        smallColor_ = MakeColorTarget(width, height);
        Attach(small_.get(), smallColor_.get());
        width_ = width;
        height_ = height;
    }
    // A multisampled screen cannot be scaled in one blit: it is resolved at full size first.
    if (multisampled && (sw != resolveWidth_ || sh != resolveHeight_ || !resolve_.get())) {
        resolve_ = MakeFramebuffer();
        resolveColor_ = MakeColorTarget(sw, sh);
        Attach(resolve_.get(), resolveColor_.get());
        resolveWidth_ = sw;
        resolveHeight_ = sh;
    }
}

void ClipCapture::Harvest(GifClipRecorder& recorder) {
    for (Readback& s : slots_) {
        if (!s.fence) continue;
        // A timeout of 0 only asks whether the GPU is done; a slot that is not keeps its fence for
        // a later call.
        if (glClientWaitSync(s.fence, 0, 0) == GL_TIMEOUT_EXPIRED) continue;
        glDeleteSync(s.fence);
        s.fence = nullptr;
        // Frames still in flight when the recording stopped are dropped.
        if (!recorder.Recording()) continue;
        glBindBuffer(GL_PIXEL_PACK_BUFFER, s.buffer.get());
        if (const void* px = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(s.bytes),
                                              GL_MAP_READ_BIT)) {
            // Taken only once the mapping has worked, so a failed one uses up no recorder slot.
            // The copy stops at the smaller of the two sizes.
            std::vector<uint8_t>& slot = recorder.NextSlot(s.width, s.height);
            std::memcpy(slot.data(), px, std::min(slot.size(), s.bytes));
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
}

void ClipCapture::ReadInto(Readback& s, int width, int height) {
    if (!s.buffer.get()) s.buffer = MakeBuffer();
    s.width = width;
    s.height = height;
    // Four bytes a pixel: 270 x 480 makes 518,400.
    s.bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, s.buffer.get());
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(s.bytes), nullptr, GL_STREAM_READ);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, small_.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // With a pack buffer bound, the last argument is an offset into it, so the call need not wait
    // for the pixels.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    s.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void ClipCapture::Capture(GifClipRecorder& recorder, int sw, int sh, double time) {
    Harvest(recorder);
    if (!recorder.WantsFrame(time) || sw <= 0 || sh <= 0) return;
    Readback& slot = slots_[next_];
    // All three read-backs still in flight: this frame is skipped rather than waited for.
    if (slot.fence) return;
    next_ = (next_ + 1) % slots_.size();
    int width = 0, height = 0;
    recorder.FrameSize(sw, sh, width, height);
    // GL_SAMPLE_BUFFERS answers for the bound framebuffer, so the window has to be bound before
    // asking.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    EnsureTargets(width, height, sw, sh, samples > 0);
    GLuint source = 0;
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.get());
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolve_.get();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, small_.get());
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ReadInto(slot, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace frontend
