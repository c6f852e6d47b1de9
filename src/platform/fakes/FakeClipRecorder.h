#pragma once
// Records the recorder's use; a stop after a start gives a clip at clipPathOnStop (no file is made).
#include <string>
#include <vector>

#include "platform/ClipRecorder.h"

namespace platform {

class FakeClipRecorder : public ClipRecorder {
public:
    // Set by the test: where a stopped recording's clip is said to be.
    std::string clipPathOnStop = "clip.gif";

    // What the game did.
    std::vector<ClipSettings> setUps;
    int starts = 0;
    int stops = 0;
    int releases = 0;
    bool recording = false;

    bool IsSetUp() const override { return !setUps.empty(); }
    void SetUp(const ClipSettings& settings) override {
        setUps.push_back(settings);
        recording = false;
    }
    void Start() override {
        ++starts;
        recording = true;
    }
    void Stop() override {
        ++stops;
        if (recording) clipPath_ = clipPathOnStop;
        recording = false;
    }
    bool HasClip() const override { return !pending && !clipPath_.empty(); }
    bool ClipPending() const override { return pending && !clipPath_.empty(); }
    // Set by the test: the stopped clip is still being written (HasClip waits for it).
    bool pending = false;
    std::string ClipPath() const override { return clipPath_; }
    void ReleaseClip() override {
        ++releases;
        clipPath_.clear();
    }

private:
    std::string clipPath_;
};

}  // namespace platform
