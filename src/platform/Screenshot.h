#pragma once
// Captures the screen as drawn into an image file.
#include <string>

namespace platform {

class Screenshot {
public:
    virtual ~Screenshot() = default;

    // Draws the main camera's view at screen size and saves it as a PNG file called fileName (a
    // bare name: the platform keeps it in its captures folder). Gives the file's path, or an empty
    // string when nothing could be captured or written.
    virtual std::string Capture(const std::string& fileName) = 0;
    // A platform may write the file after Capture has returned, off the frame thread: whether
    // the last capture's file is still being written, and whether writing it failed (which waits
    // for the file to be written).
    virtual bool Pending() const { return false; }
    virtual bool Failed() { return false; }
};

}  // namespace platform
