/*
 * Queues a copy of the framebuffer into one reused pixel buffer with a fence behind it, and later
 * maps that buffer and copies its rows out flipped. A non-null fence_ is the whole in-flight
 * state: Start sets it, and Take clears it once the wait has ended, well or badly. A Start while
 * another is pending drops the earlier result.
 */
#include "frontend/SceneReadback.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {
constexpr GLuint64 LONGEST_WAIT_NS = 1'000'000'000;
}  // namespace

SceneReadback::~SceneReadback() {
    if (fence_) glDeleteSync(fence_);
}

void SceneReadback::Start(int width, int height) {
    if (fence_) glDeleteSync(fence_);
    if (!buffer_.get()) buffer_ = MakeBuffer();
    width_ = width;
    height_ = height;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_.get());
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * height * 4, nullptr, GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound, the last argument is an offset into it, so the call need not wait
    // for pixels.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool SceneReadback::Take(std::vector<uint8_t>& rgba, int& width, int& height, bool wait) {
    if (!fence_) return false;
    // Only the waiting call flushes: a fence still sitting in the unsent command queue might never
    // signal while this thread blocks.
    GLenum state =
        glClientWaitSync(fence_, wait ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, wait ? LONGEST_WAIT_NS : 0);
    // Too early a poll keeps the fence for another try; a wait that times out gives the read-back
    // up.
    if (state == GL_TIMEOUT_EXPIRED && !wait) return false;
    glDeleteSync(fence_);
    fence_ = nullptr;
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) return false;
    size_t row = static_cast<size_t>(width_) * 4;
    size_t bytes = row * static_cast<size_t>(height_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_.get());
    const auto* px = static_cast<const uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT));
    bool taken = px != nullptr;
    if (px) {
        // OpenGL reads the bottom row first; pictures are stored top row first.
        rgba.resize(bytes);
        // At height 3, output row 0 comes from buffer row 2.
        for (int y = 0; y < height_; ++y)
            std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                        px + static_cast<size_t>(height_ - 1 - y) * row, row);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    width = width_;
    height = height_;
    return taken;
}

}  // namespace frontend
