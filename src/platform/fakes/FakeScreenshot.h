#pragma once
// Records screenshot requests (no file is made).
#include <string>
#include <vector>

#include "platform/Screenshot.h"

namespace platform {

class FakeScreenshot : public Screenshot {
public:
    // Set by the test: what Capture answers.
    bool captureSucceeds = true;
    // Paths asked for, in order.
    std::vector<std::string> captures;

    bool Capture(const std::string& path) override {
        captures.push_back(path);
        return captureSucceeds;
    }
};

}  // namespace platform
