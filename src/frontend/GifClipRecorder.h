#pragma once
// The desktop's clip recorder: keeps the last lengthSeconds of the main camera's view at fps in a
// ring of frames (filled by the window's ClipCapture, downscaled on the GPU), and on Stop encodes
// them to a GIF on a low-priority worker thread, so neither recording nor encoding stalls a frame.
// The clip is in the captures folder once encoded; a failed encode (a full disk) is told to the
// player once and leaves no clip.
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ClipRecorder.h"
#include "platform/desktop/DesktopRuntime.h"

namespace frontend {

class GifClipRecorder : public platform::ClipRecorder {
public:
    GifClipRecorder(std::filesystem::path folder, std::shared_ptr<platform::DesktopRuntime> runtime);
    ~GifClipRecorder() override;  // waits for an encode under way

    bool IsSetUp() const override { return setUp_; }
    void SetUp(const platform::ClipSettings& settings) override;
    void Start() override;
    void Stop() override;
    bool HasClip() const override;
    bool ClipPending() const override {
        Poll();
        return job_.has_value();
    }
    std::string ClipPath() const override;
    void ReleaseClip() override;

    // ---- for the capture ----
    bool Recording() const { return recording_; }
    // Whether the frame at game time `time` should be kept (fps of them a second).
    bool WantsFrame(double time);
    // The clip's frame size for a screen of the given size (auto height keeps its shape, even).
    void FrameSize(int screenWidth, int screenHeight, int& width, int& height) const;
    // The ring slot the next frame of width x height goes into (no allocation once the ring is full).
    std::vector<uint8_t>& NextSlot(int width, int height);
    // Frames kept now.
    size_t FrameCount() const { return count_; }
    // True while an encode runs.
    bool Encoding() const { return job_.has_value(); }
    // Waits for an encode under way and takes its result (tests and benchmarks).
    void WaitForClip() const;

private:
    struct Job {
        std::future<std::string> error;  // empty when the GIF was written
        std::filesystem::path part;
        uint64_t generation = 0;
    };
    void Poll() const;
    size_t Capacity() const;

    std::filesystem::path folder_;
    std::shared_ptr<platform::DesktopRuntime> runtime_;
    platform::ClipSettings settings_;
    bool setUp_ = false;
    bool recording_ = false;
    double nextFrameTime_ = 0;
    std::vector<std::vector<uint8_t>> ring_;
    size_t head_ = 0, count_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    uint64_t generation_ = 0;
    mutable std::optional<Job> job_;
    mutable std::vector<std::future<std::string>> abandoned_;  // encodes of released clips
    mutable std::filesystem::path clip_;
};

}  // namespace frontend
