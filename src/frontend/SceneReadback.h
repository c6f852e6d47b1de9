#pragma once
// Reads a framebuffer back without stalling the frame: the pixels go into a pixel buffer object and
// a fence marks when the GPU has finished; a later frame takes them (or a caller that needs them
// now waits). One read-back at a time.
#include <cstdint>
#include <vector>

#include "frontend/Gl.h"

namespace frontend {

class SceneReadback {
public:
    SceneReadback() = default;
    ~SceneReadback();
    SceneReadback(const SceneReadback&) = delete;
    SceneReadback& operator=(const SceneReadback&) = delete;

    // Starts reading width x height pixels of the framebuffer bound for reading.
    void Start(int width, int height);
    bool InFlight() const { return fence_ != nullptr; }
    // The pixels, top row first, once the GPU is done with them; with wait, blocks until it is (at
    // most a second). False while they are not ready, or when nothing is in flight.
    bool Take(std::vector<uint8_t>& rgba, int& width, int& height, bool wait);

private:
    GlBuffer buffer_;
    GLsync fence_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace frontend
