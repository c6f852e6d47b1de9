// The picture's particles answer the game's look events where they happen, in their colours, and
// are gone a moment later; a sparkle of a pick-up flies into its counter. The pool never grows.
#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"
#include "engine/LookEvents.h"
#include "engine/Time.h"

namespace frontend_test {
namespace {

class ParticlesLookTest : public OffscreenTest {
protected:
    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Time::Advance(1 / 60.0f);
    }
    // Largest change between two pictures over a square of half-side r about (x, yUp).
    static float Change(const Picture& a, const Picture& b, engine::Vector2 at, float r) {
        float most = 0;
        for (float dy = -r; dy <= r; dy += 3)
            for (float dx = -r; dx <= r; dx += 3)
                most = std::max(most, ColorDistance(a.At(at.x + dx, at.y + dy), b.At(at.x + dx, at.y + dy)));
        return most;
    }
    // The closest any pixel of the square comes to a colour.
    static float Nearest(const Picture& p, engine::Vector2 at, float r, engine::Color c) {
        float best = 1;
        for (float dy = -r; dy <= r; dy += 2)
            for (float dx = -r; dx <= r; dx += 2)
                best = std::min(best, ColorDistance(p.At(at.x + dx, at.y + dy), c));
        return best;
    }
    engine::Vector2 OnScreen(engine::Vector3 world) const {
        engine::Vector3 s = scene.camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

struct BurstCase {
    const char* kind;
    engine::Color shows;  // a colour its pieces wear
};

TEST_F(ParticlesLookTest, PassAndSmashBurstWhereTheyHappenInTheirColoursAndAreGoneSoon) {
    const engine::Color branch = BRANCH_COLORS[1];
    const BurstCase cases[] = {{"Pass", branch}, {"Smash", {0.45f, 0.29f, 0.16f, 1}}};
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Frames(1);
        Picture rest = Draw(world);
        engine::Vector3 at = scene.figure->transform().position() + engine::Vector3{0.5f, 1.2f, 0};
        engine::Vector2 s = OnScreen(at);
        engine::LookEvents::Post({c.kind, at, branch, ""});
        // In the very frame it is drawn first (the same moment as the picture at rest).
        Picture burst = Draw(world);
        EXPECT_GT(Change(rest, burst, s, 40), 0.15f);
        EXPECT_LT(Change(rest, burst, {s.x, s.y + 300}, 30), 0.01f);  // far away: nothing
        // A few frames on the pieces have flown apart, showing their colours.
        Frames(6);
        EXPECT_LT(Nearest(Draw(world), s, 80, c.shows), 0.12f);
        Frames(54);
        Draw(world);
        EXPECT_EQ(host().particles().alive(), 0u);
    }
}

TEST_F(ParticlesLookTest, APickUpsSparklesFlyIntoItsCounter) {
    const engine::GameObject& counter = *world.Find("CoinIcon");
    Frames(1);
    Picture rest = Draw(world);
    std::array<engine::Vector2, 4> q;
    ASSERT_TRUE(host().ui().BoundsOf(counter, q));
    engine::Vector2 target{(q[0].x + q[2].x) * 0.5f, (q[0].y + q[2].y) * 0.5f};
    engine::Vector3 at = scene.figure->transform().position() + engine::Vector3{1, 1.5f, 0};
    engine::LookEvents::Post({"PickUp", at, {1, 0.8f, 0.2f, 1}, "CoinIcon"});
    Picture start = Draw(world);
    EXPECT_GT(Change(rest, start, OnScreen(at), 30), 0.1f);  // a sparkle where it was taken
    EXPECT_LT(Change(rest, start, target, 40), 0.01f);       // none at the counter yet
    // Half a second on, they reach the counter and shine on it (the sky around it stays as it was).
    Frames(30);
    Picture arriving = Draw(world);
    EXPECT_GT(Change(rest, arriving, target, 40), 0.1f);
    Frames(40);
    Picture later = Draw(world);
    EXPECT_EQ(host().particles().alive(), 0u);
    EXPECT_LT(Change(rest, later, target, 40), 0.01f);
}

TEST_F(ParticlesLookTest, AFloodOfEventsFillsThePoolAndNoMore) {
    Frames(1);
    for (int i = 0; i < 3 * static_cast<int>(engine::LookEvents::CAPACITY); ++i)
        engine::LookEvents::Post({"Pass", {static_cast<float>(i % 5), 1, 0}, BRANCH_COLORS[i % 4], ""});
    EXPECT_EQ(engine::LookEvents::Waiting(), engine::LookEvents::CAPACITY);  // the oldest went
    Draw(world);
    EXPECT_EQ(engine::LookEvents::Waiting(), 0u);
    EXPECT_EQ(host().particles().alive(), frontend::Particles::POOL);
    Frames(60);
    Draw(world);
    EXPECT_EQ(host().particles().alive(), 0u);
}

}  // namespace
}  // namespace frontend_test
