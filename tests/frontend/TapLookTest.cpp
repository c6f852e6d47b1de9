// A tap is answered on screen in the frame that first sees it, where it was made, and the answer
// is gone a moment later.
#include <gtest/gtest.h>

#include <SDL.h>

#include "OffscreenFixture.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace {

using frontend_test::ColorDistance;
using frontend_test::OffscreenTest;

class TapLookTest : public OffscreenTest {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        OffscreenTest::TearDown();
    }
    // Largest change between two pictures over a square of half-side r about (x, yUp).
    static float Change(const frontend_test::Picture& a, const frontend_test::Picture& b, float x, float yUp,
                        float r) {
        float most = 0;
        for (float dy = -r; dy <= r; dy += 4)
            for (float dx = -r; dx <= r; dx += 4)
                most = std::max(most, ColorDistance(a.At(x + dx, yUp + dy), b.At(x + dx, yUp + dy)));
        return most;
    }
    void Click(int x, int yDown) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = yDown;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
    }
};

TEST_F(TapLookTest, ATapLightsItsPointInItsFrameAndFades) {
    engine::World world{1};
    host();
    host().PollEvents();
    engine::Time::Advance(1 / 60.0f);
    auto before = Draw(world);
    const int w = before.width, h = before.height;

    // A tap in the lower left: at its point the picture changes at once; far from it, not at all.
    Click(w / 4, h * 3 / 4);
    host().PollEvents();
    engine::Time::Advance(1 / 60.0f);
    auto tapped = Draw(world);
    float tapX = static_cast<float>(w) / 4, tapY = static_cast<float>(h) / 4;  // y up
    EXPECT_GT(Change(before, tapped, tapX, tapY, 8), 0.08f);
    EXPECT_LT(Change(before, tapped, static_cast<float>(w) * 0.75f, static_cast<float>(h) * 0.8f, 20), 0.01f);
    // The game heard the tap as well: the look takes nothing away from it.
    EXPECT_TRUE(engine::Input::PressQueued());

    // Some frames on, the ring has opened wider and fainter; after its third of a second it is gone.
    for (int i = 0; i < 6; ++i) engine::Time::Advance(1 / 60.0f);
    auto opening = Draw(world);
    EXPECT_GT(Change(before, opening, tapX, tapY, 8), 0.02f);
    EXPECT_LT(Change(before, opening, tapX, tapY, 8), Change(before, tapped, tapX, tapY, 8));
    for (int i = 0; i < 20; ++i) engine::Time::Advance(1 / 60.0f);
    auto later = Draw(world);
    EXPECT_LT(Change(before, later, tapX, tapY, 40), 0.01f);
}

}  // namespace
