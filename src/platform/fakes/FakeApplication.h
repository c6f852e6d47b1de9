#pragma once
// Records quit requests; the platform is what the test sets.
#include "platform/Application.h"

namespace platform {

class FakeApplication : public Application {
public:
    // Set by the test.
    RuntimePlatform platform = RuntimePlatform::Desktop;
    // What the game did.
    int quitCalls = 0;

    void Quit() override { ++quitCalls; }
    bool IsQuitRequested() const override { return quitCalls > 0; }
    RuntimePlatform Platform() const override { return platform; }
};

}  // namespace platform
