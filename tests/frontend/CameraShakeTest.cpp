// The death's jolt moves the drawn picture for a moment and nothing else: the game's camera stays
// where the game put it, and the picture settles back once the jolt is over.
#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"
#include "engine/Time.h"
#include "frontend/CameraView.h"
#include "frontend/DeathSlowdown.h"

namespace frontend_test {
namespace {

// The share of sampled pixels that differ clearly between two pictures of one size.
float ChangedShare(const Picture& a, const Picture& b) {
    int changed = 0, all = 0;
    for (int y = 0; y < a.height; y += 3)
        for (int x = 0; x < a.width; x += 3) {
            ++all;
            if (ColorDistance(a.At(static_cast<float>(x), static_cast<float>(y)),
                              b.At(static_cast<float>(x), static_cast<float>(y))) > 0.1f)
                ++changed;
        }
    return static_cast<float>(changed) / static_cast<float>(all);
}

class CameraShakeTest : public OffscreenTest {
protected:
    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);
};

TEST_F(CameraShakeTest, TheDeathJoltMovesThePictureNotTheCamera) {
    engine::Time::Advance(1 / 60.0f);
    Picture rest = Draw(world);
    const engine::Vector3 cameraAt = scene.camera->transform().position();

    // The jolt shows in the very frame it starts (drawn at the same moment as the picture at rest).
    host().ShowDeath();
    Picture jolted = Draw(world);
    const float moved = ChangedShare(rest, jolted);
    EXPECT_GT(moved, 0.02f);
    engine::Vector3 now = scene.camera->transform().position();
    EXPECT_EQ(now.x, cameraAt.x);
    EXPECT_EQ(now.y, cameraAt.y);
    EXPECT_EQ(now.z, cameraAt.z);

    // The death plays slowly: a third of a second on, longer than the jolt lasts at full speed,
    // it still shakes the picture.
    for (int i = 0; i < 20; ++i) engine::Time::Advance(1 / 60.0f);
    EXPECT_GT(ChangedShare(rest, Draw(world)), moved / 5) << moved;
    // Once the slow moment has caught up the picture is back where it was; only the figure's
    // breath differs.
    for (int i = 0; i < 25; ++i) engine::Time::Advance(1 / 60.0f);
    Picture settled = Draw(world);
    EXPECT_LT(ChangedShare(rest, settled), moved / 5) << moved;
}

TEST(DeathSlowdownTest, TheLookRunsSlowThenCatchesUpWithoutAJump) {
    using frontend::DeathSlowdown;
    DeathSlowdown slow;
    EXPECT_EQ(slow.LookTime(3), 3);  // never started
    slow.Start(10);
    const double step = 1 / 60.0;
    double last = slow.LookTime(10 - step);
    for (double t = 10; t < 11.5; t += step) {
        double look = slow.LookTime(t);
        double moved = look - last;
        EXPECT_GT(moved, 0) << t;  // always on
        if (t - 10 > step / 2 && t - 10 < DeathSlowdown::SLOW - step) {
            EXPECT_NEAR(moved, DeathSlowdown::RATE * step, 1e-9) << t;
        }
        EXPECT_LT(moved, 4 * step) << t;  // catching up, but no jump
        if (t - 10 >= DeathSlowdown::SLOW + DeathSlowdown::CATCH_UP) {
            EXPECT_EQ(look, t);
        }
        last = look;
    }
    EXPECT_EQ(slow.LookTime(9.5), 9.5);  // a fresh run's clock, below the death's start
}

TEST(CameraShakeOffsetTest, StartsStrongDiesAwayAndIgnoresAClockThatWentBack) {
    frontend::CameraShake shake;
    EXPECT_EQ(shake.Offset(0).x, 0);  // never started
    shake.Start(10);
    auto reach = [&](double t) {
        engine::Vector2 o = shake.Offset(t);
        return std::max(std::fabs(o.x), std::fabs(o.y));
    };
    // Over the first and the last thirds of the jolt: strong early, faint late, nothing after.
    float early = 0, late = 0;
    for (int i = 1; i < 30; ++i) {
        double t = frontend::CameraShake::LENGTH * i / 90.0;
        early = std::max(early, reach(10 + t));
        late = std::max(late, reach(10 + frontend::CameraShake::LENGTH * 2 / 3 + t));
    }
    EXPECT_GT(early, 0.5f * frontend::CameraShake::REACH);
    EXPECT_LT(late, 0.15f * frontend::CameraShake::REACH);
    EXPECT_GT(late, 0);
    EXPECT_EQ(reach(10 + frontend::CameraShake::LENGTH), 0);
    EXPECT_EQ(reach(9.9), 0);  // a fresh run's clock starts again below the jolt's start
}

}  // namespace
}  // namespace frontend_test
