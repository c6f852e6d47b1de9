#pragma once
// Feeds the clip recorder from the window: after the scene is drawn, the frame is scaled down to the
// clip's size on the GPU (a framebuffer blit) and read back into a pixel buffer object; a later
// frame takes the pixels once the GPU has finished (a fence), so the frame never waits for them.
#include <array>
#include <memory>

#include "frontend/GifClipRecorder.h"
#include "frontend/Gl.h"

namespace frontend {

class ClipCapture {
public:
    ClipCapture() = default;
    ~ClipCapture();
    ClipCapture(const ClipCapture&) = delete;
    ClipCapture& operator=(const ClipCapture&) = delete;

    // Call with the scene drawn into the default framebuffer (before the UI), with game time `time`.
    void Capture(GifClipRecorder& recorder, int screenWidth, int screenHeight, double time);

private:
    struct Readback {
        GlBuffer buffer;
        GLsync fence = nullptr;
        int width = 0, height = 0;
        size_t bytes = 0;
    };
    void Harvest(GifClipRecorder& recorder);
    void EnsureTargets(int width, int height, int screenWidth, int screenHeight, bool multisampled);
    void ReadInto(Readback& slot, int width, int height);

    GlFramebuffer small_, resolve_;
    GlRenderbuffer smallColor_, resolveColor_;
    int width_ = 0, height_ = 0, resolveWidth_ = 0, resolveHeight_ = 0;
    std::array<Readback, 3> slots_;
    size_t next_ = 0;
};

// The recorder the game's services hold, forwarding to one the window feeds.
class SharedClipRecorder : public platform::ClipRecorder {
public:
    explicit SharedClipRecorder(std::shared_ptr<GifClipRecorder> r) : r_(std::move(r)) {}
    bool IsSetUp() const override { return r_->IsSetUp(); }
    void SetUp(const platform::ClipSettings& s) override { r_->SetUp(s); }
    void Start() override { r_->Start(); }
    void Stop() override { r_->Stop(); }
    bool HasClip() const override { return r_->HasClip(); }
    bool ClipPending() const override { return r_->ClipPending(); }
    std::string ClipPath() const override { return r_->ClipPath(); }
    void ReleaseClip() override { r_->ReleaseClip(); }

private:
    std::shared_ptr<GifClipRecorder> r_;
};

}  // namespace frontend
