#pragma once
// A window on SDL's offscreen driver (no display needed) with the host's renderers, for tests
// that draw a frame and look at its pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "frontend/Host.h"

namespace frontend_test {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top

    // The colour at a screen point given as the engine gives it (y up from the bottom).
    engine::Color At(float x, float yUp) const {
        int px = std::clamp(static_cast<int>(x), 0, width - 1);
        int py = std::clamp(height - 1 - static_cast<int>(yUp), 0, height - 1);
        const uint8_t* p =
            &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

// Largest difference of the red, green and blue channels.
inline float ColorDistance(engine::Color a, engine::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

class OffscreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    // Opens the host (once per test) at the window's default 540 x 960.
    frontend::Host& host() {
        if (!host_) host_ = std::make_unique<frontend::Host>(frontend::HostOptions{});
        return *host_;
    }
    Picture Draw(engine::World& world) {
        host().UpdateScreenSize();
        host().Draw(world);
        Picture p;
        p.rgba = host().window().ReadPixels(p.width, p.height);
        if (const char* dir = std::getenv("OMBREL_TEST_PICTURES")) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            frontend::WritePng(std::string(dir) + "/" + name + ".png", p.width, p.height, p.rgba);
        }
        return p;
    }
    void TearDown() override { host_.reset(); }

    std::unique_ptr<frontend::Host> host_;
};

}  // namespace frontend_test
