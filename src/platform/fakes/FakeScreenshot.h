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
    // Where the fake says it keeps captures.
    std::string folder = "captures";
    // File names asked for, in order.
    std::vector<std::string> captures;
    // Set by the test: the last capture's file is still being written / could not be written.
    bool pending = false;
    bool failed = false;

    std::string Capture(const std::string& fileName) override {
        captures.push_back(fileName);
        return captureSucceeds ? folder + "/" + fileName : std::string();
    }
    bool Pending() const override { return pending; }
    bool Failed() override { return failed; }
};

}  // namespace platform
