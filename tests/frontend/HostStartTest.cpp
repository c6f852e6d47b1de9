// The host's start: the work it is given runs on a worker while the window opens, and is done
// (or has failed) when the constructor returns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "frontend/Host.h"
#include "platform/Services.h"

namespace {

class HostStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

TEST_F(HostStartTest, TheWorkAlongsideIsDoneOffThisThreadBeforeTheHostIsReady) {
    std::thread::id ranOn;
    platform::Services services;
    frontend::Host host(frontend::HostOptions{}, [&](frontend::Host& opening) {
        ranOn = std::this_thread::get_id();
        opening.InstallServices(services);
    });
    EXPECT_NE(ranOn, std::thread::id{});
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(services.audio && services.vibration && services.screenshot && services.clipRecorder);
    EXPECT_NE(host.clipRecorder(), nullptr);
}

TEST_F(HostStartTest, AFailureAlongsideComesOutOfTheConstructorAndTheWindowCanOpenAgain) {
    EXPECT_THROW(frontend::Host(frontend::HostOptions{},
                                [](frontend::Host&) { throw std::invalid_argument("levels.json: bad"); }),
                 std::invalid_argument);
    frontend::Host again{frontend::HostOptions{}};
    int w = 0, h = 0;
    again.window().DrawableSize(w, h);
    EXPECT_GT(w, 0);
}

}  // namespace
