#pragma once
// Records the last seconds of what the main camera shows as a short animated clip, kept as a file.
#include <string>

namespace platform {

// How a recorder is set up; when autoHeight is set the height follows the screen's aspect ratio.
struct ClipSettings {
    bool autoHeight = true;
    int width = 320;
    int height = 480;
    int fps = 15;
    int lengthSeconds = 3;
    int loop = 0;                                  // times the clip repeats; 0 forever
    std::string fileName = "animated_screenshot";  // the clip's file name, without its extension
};

class ClipRecorder {
public:
    virtual ~ClipRecorder() = default;

    // True once SetUp has been called.
    virtual bool IsSetUp() const = 0;
    // Sets the recorder up (again) with settings; recording stops.
    virtual void SetUp(const ClipSettings& settings) = 0;
    // Starts recording, keeping only the last lengthSeconds of frames.
    virtual void Start() = 0;
    // Stops recording; the kept frames become the clip.
    virtual void Stop() = 0;
    // True while a clip from the last Stop is available as a file.
    virtual bool HasClip() const = 0;
    // True while a stopped recording's clip is still being written (HasClip follows once it is).
    virtual bool ClipPending() const { return false; }
    // Where the clip's file is; empty while there is no clip.
    virtual std::string ClipPath() const = 0;
    // Lets the clip go (its file may be removed); HasClip is false afterwards.
    virtual void ReleaseClip() = 0;
};

}  // namespace platform
