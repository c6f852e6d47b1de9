/*
 * Frames pass from a ring buffer to a worker that writes a ".gif.part" file, which gets its final
 * name once the encode has succeeded. SetUp must come before Start; while recording, WantsFrame
 * picks the moments and NextSlot hands out the buffer to fill. Stop moves the kept frames into the
 * job, so the worker shares no memory with the ring. Nothing signals the end of an encode: Poll,
 * run by the const queries, collects the result on the calling thread, which is why the job and
 * clip are mutable.
 */
#include "frontend/GifClipRecorder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "frontend/GifEncoder.h"

namespace frontend {

namespace fs = std::filesystem;

namespace {

// Encoding yields to the game: one step above the lowest priority.
void LowerThisThread() {
    // On Linux this call with a thread id changes that one thread, so the thread that called Stop
    // keeps its own priority.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

}  // namespace

GifClipRecorder::GifClipRecorder(fs::path folder, std::shared_ptr<platform::DesktopRuntime> runtime)
    : folder_(std::move(folder)), runtime_(std::move(runtime)) {}

// Waits for abandoned encodes too, so no worker outlives the recorder. A result that no Poll has
// collected is dropped with its part file; a clip already renamed stays on disk.
GifClipRecorder::~GifClipRecorder() {
    if (job_) job_->error.wait();
    for (auto& f : abandoned_) f.wait();
    if (job_) {
        std::error_code ec;
        fs::remove(job_->part, ec);
    }
}

void GifClipRecorder::SetUp(const platform::ClipSettings& settings) {
    settings_ = settings;
    // The lower bounds keep Capacity at 1 or more, which the modulo arithmetic of the ring relies
    // on. The upper ones limit it to 60 x 30 = 1800 frames.
    settings_.fps = std::clamp(settings_.fps, 1, 60);
    settings_.lengthSeconds = std::clamp(settings_.lengthSeconds, 1, 30);
    settings_.width = std::clamp(settings_.width, 16, 2048);
    settings_.height = std::clamp(settings_.height, 16, 2048);
    setUp_ = true;
    recording_ = false;
    count_ = head_ = 0;
}

size_t GifClipRecorder::Capacity() const {
    return static_cast<size_t>(settings_.fps) * static_cast<size_t>(settings_.lengthSeconds);
}

void GifClipRecorder::Start() {
    if (!setUp_) return;
    recording_ = true;
    count_ = head_ = 0;
    // A negative time means no frame is scheduled yet, so the first one offered is taken whatever
    // the game clock says.
    nextFrameTime_ = -1;
}

bool GifClipRecorder::WantsFrame(double time) {
    if (!recording_) return false;
    // The small tolerance keeps a frame that falls due exactly now from being missed through
    // rounding. At 10 fps a frame at 0.116 that was due at 0.1 sets the next to 0.2, so lateness
    // does not add up; one at 0.5 that was due at 0.2 sets it to 0.6.
    if (nextFrameTime_ < 0 || time + 1e-9 >= nextFrameTime_) {
        double step = 1.0 / settings_.fps;
        // After a stall the clip goes on from now rather than catching up with a burst of frames.
        nextFrameTime_ =
            (nextFrameTime_ < 0 || time - nextFrameTime_ > step) ? time + step : nextFrameTime_ + step;
        return true;
    }
    return false;
}

void GifClipRecorder::FrameSize(int screenWidth, int screenHeight, int& width, int& height) const {
    width = settings_.width;
    height = settings_.height;
    // Width 320 on a 1080 x 1920 screen gives 284.4 pairs of rows, rounded to 284, so a height of
    // 568.
    if (settings_.autoHeight && screenWidth > 0 && screenHeight > 0) {
        // The nearest even height: encoders and players like even sizes.
        height =
            2 * static_cast<int>(std::lround(static_cast<double>(width) * screenHeight / screenWidth / 2));
        height = std::clamp(height, 2, 4096);
    }
}

// The slot counts as kept as soon as it is returned, so the caller must fill it before Stop. When
// the ring is full, the slot handed out is the one with the oldest frame.
std::vector<uint8_t>& GifClipRecorder::NextSlot(int width, int height) {
    // A new size (the window changed) starts the ring afresh: a clip has one size.
    if (width != frameWidth_ || height != frameHeight_) {
        frameWidth_ = width;
        frameHeight_ = height;
        count_ = head_ = 0;
    }
    size_t capacity = Capacity();
    // Capacity changes through SetUp, which also empties the ring, so no kept frame or index is
    // disturbed here.
    if (ring_.size() != capacity) ring_.resize(capacity);
    std::vector<uint8_t>& slot = ring_[head_];
    slot.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    head_ = (head_ + 1) % capacity;
    count_ = std::min(count_ + 1, capacity);
    return slot;
}

void GifClipRecorder::Stop() {
    if (!recording_) return;  // stopped before it started: there is no clip
    recording_ = false;
    if (count_ == 0) return;
    GifFrames frames;
    frames.width = frameWidth_;
    frames.height = frameHeight_;
    frames.fps = settings_.fps;
    frames.loop = settings_.loop;
    size_t capacity = Capacity();
    // The oldest kept frame. With capacity 8, head 3 and count 5 it is (3 + 8 - 5) % 8 = 6, and
    // the clip runs through slots 6, 7, 0, 1, 2.
    size_t first = (head_ + capacity - count_) % capacity;
    for (size_t i = 0; i < count_; ++i) frames.rgba.push_back(std::move(ring_[(first + i) % capacity]));
    count_ = head_ = 0;
    // Must come before the part is named: it raises the generation, so the new encode never writes
    // to the file of one still being abandoned. It also deletes the previous clip.
    ReleaseClip();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::path part = folder_ / (settings_.fileName + "-" + std::to_string(generation_) + ".gif.part");
    job_ = Job{std::async(std::launch::async,
                          [part, frames = std::move(frames)]() -> std::string {
                              LowerThisThread();
                              std::string error;
                              if (!EncodeGif(part.string(), frames, &error))
                                  return error.empty() ? "failed" : error;
                              return {};
                          }),
               part, generation_};
}

void GifClipRecorder::Poll() const {
    using namespace std::chrono_literals;
    // Only finished futures are erased, because destroying one from std::async blocks until its
    // task ends.
    std::erase_if(abandoned_,
                  [](std::future<std::string>& f) { return f.wait_for(0s) == std::future_status::ready; });
    if (!job_ || job_->error.wait_for(0s) != std::future_status::ready) return;
    std::string error = job_->error.get();
    fs::path part = job_->part;
    // get() has used up the future, so the job is cleared before anything else can ask it again.
    job_.reset();
    std::error_code ec;
    fs::path final = folder_ / (settings_.fileName + ".gif");
    // Both names are in the same folder, so the clip appears under its final name complete.
    if (error.empty()) fs::rename(part, final, ec);
    if (!error.empty() || ec) {
        fs::remove(part, ec);
        runtime_->Notice("CLIP NOT SAVED", "The clip of this run could not be saved: " +
                                               (error.empty() ? ec.message() : error));
        return;
    }
    clip_ = final;
}

void GifClipRecorder::WaitForClip() const {
    if (job_) job_->error.wait();
    Poll();
}

bool GifClipRecorder::HasClip() const {
    Poll();
    return !clip_.empty();
}

std::string GifClipRecorder::ClipPath() const {
    Poll();
    return clip_.string();
}

void GifClipRecorder::ReleaseClip() {
    ++generation_;
    if (job_) {
        // Its file is not wanted any more; the encode ends by itself and its part is removed.
        fs::path part = job_->part;
        // The waiting task holds a share of the result, so clearing job_ below does not block on
        // the running encode.
        std::shared_future<std::string> done = job_->error.share();
        abandoned_.push_back(std::async(std::launch::async, [done, part]() -> std::string {
            done.wait();
            std::error_code ec;
            fs::remove(part, ec);
            return {};
        }));
        job_.reset();
    }
    if (!clip_.empty()) {
        std::error_code ec;
        fs::remove(clip_, ec);
        clip_.clear();
    }
}

}  // namespace frontend
