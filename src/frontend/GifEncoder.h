#pragma once
// Writes frames as an animated GIF (GIF89a) with giflib: each frame gets its own 256-colour table,
// the frame delays add up to the clip's true length, and the clip loops as asked.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct GifFrames {
    int width = 0, height = 0;
    int fps = 15;
    int loop = 0;                            // times to repeat; 0 forever
    std::vector<std::vector<uint8_t>> rgba;  // width x height x 4 each, the bottom row first (as GL reads)
};

// Writes the frames to path; false (with the reason in error) when there is nothing to write or a
// write failed (a full disk, say). A failed write may leave a partial file at path.
bool EncodeGif(const std::string& path, const GifFrames& frames, std::string* error);

// The delay of frame i in hundredths of a second: 15 fps gives 7, 7, 6, ... so that the clip keeps time.
int GifFrameDelay(int index, int fps);

}  // namespace frontend
