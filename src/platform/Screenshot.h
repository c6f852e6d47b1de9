#pragma once
// Captures the screen as drawn into an image file.
#include <string>

namespace platform {

class Screenshot {
public:
    virtual ~Screenshot() = default;

    // Saves the last drawn frame at screen size as a PNG file at path; false when that failed.
    virtual bool Capture(const std::string& path) = 0;
};

}  // namespace platform
