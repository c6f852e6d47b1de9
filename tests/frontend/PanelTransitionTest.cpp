// A panel with a transition grows in when it is switched on and fades out a moment after it is
// switched off, in the picture only: a press during its coming lands on the button it is over once
// settled, and a panel on its way out takes no presses.
#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"
#include "engine/Time.h"
#include "frontend/PanelTransition.h"

namespace frontend_test {
namespace {

class PanelTransitionTest : public OffscreenTest {
protected:
    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);
    engine::GameObject& panel = scene.playButton->gameObject();
    engine::RectTransform& rect = *panel.GetComponent<engine::RectTransform>();

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Time::Advance(1 / 60.0f);
    }
    // Largest change between two pictures over the quad q grown by `grow` pixels.
    static float Change(const Picture& a, const Picture& b, const std::array<engine::Vector2, 4>& q,
                        float grow) {
        float most = 0;
        for (float y = q[0].y - grow; y < q[2].y + grow; y += 2)
            for (float x = q[0].x - grow; x < q[2].x + grow; x += 2)
                most = std::max(most, ColorDistance(a.At(x, y), b.At(x, y)));
        return most;
    }
    // The same moment drawn with the panel's motion off (as the picture must look without it).
    Picture Still() {
        float seconds = rect.transitionSeconds;
        rect.transitionSeconds = 0;
        Picture p = Draw(world);
        rect.transitionSeconds = seconds;
        return p;
    }
};

TEST_F(PanelTransitionTest, APanelGrowsInAndItsButtonAnswersWhereItWillStand) {
    rect.transitionSeconds = 0.2f;
    Frames(1);
    Draw(world);
    std::array<engine::Vector2, 4> atRest;
    ASSERT_TRUE(host().ui().BoundsOf(panel, atRest));
    panel.SetActive(false);
    Frames(5);
    panel.SetActive(true);
    Picture coming = Draw(world);
    Picture still = Still();
    EXPECT_GT(Change(coming, still, atRest, 4), 0.3f);  // smaller and faint in its first frame
    // Its place to press is where it will stand: just inside its settled edge.
    engine::Vector2 edge{atRest[0].x + 3, (atRest[0].y + atRest[2].y) * 0.5f};
    EXPECT_EQ(host().ui().ButtonAt(edge), scene.playButton);
    std::array<engine::Vector2, 4> q;
    ASSERT_TRUE(host().ui().BoundsOf(panel, q));
    EXPECT_FLOAT_EQ(q[0].x, atRest[0].x);
    // Settled after its fifth of a second.
    Frames(12);
    Picture settled = Draw(world);
    EXPECT_LT(Change(settled, Still(), atRest, 4), 0.01f);
}

TEST_F(PanelTransitionTest, APanelSwitchedOffFadesAwayAndTakesNoPresses) {
    rect.transitionSeconds = 0.2f;
    Frames(20);
    Draw(world);
    std::array<engine::Vector2, 4> atRest;
    ASSERT_TRUE(host().ui().BoundsOf(panel, atRest));
    const engine::Vector2 centre{(atRest[0].x + atRest[2].x) * 0.5f, (atRest[0].y + atRest[2].y) * 0.5f};
    for (int framesOn : {1, 12}) {
        SCOPED_TRACE(framesOn);
        panel.SetActive(true);
        Frames(20);
        Draw(world);
        panel.SetActive(false);
        Frames(framesOn);
        Picture going = Draw(world);
        EXPECT_EQ(host().ui().ButtonAt(centre), nullptr);
        if (framesOn == 1)
            EXPECT_GT(Change(going, Still(), atRest, 0), 0.2f);  // still there, fading
        else
            EXPECT_LT(Change(going, Still(), atRest, 0), 0.01f);  // gone after its time
    }
}

TEST(PanelLookTest, ComingSettlesAtRestAndGoingEndsInvisible) {
    frontend::PanelLook first = frontend::PanelComing(0.2f, 0), rest = frontend::PanelComing(0.2f, 0.2);
    EXPECT_LT(first.scale, 0.9f);
    EXPECT_LT(first.alpha, 0.1f);
    EXPECT_EQ(rest.scale, 1);
    EXPECT_EQ(rest.alpha, 1);
    EXPECT_EQ(frontend::PanelComing(0.2f, -3).alpha, 1);  // a fresh run's clock: at rest
    EXPECT_GT(frontend::PanelGoing(0.2f, 0).alpha, 0.9f);
    EXPECT_EQ(frontend::PanelGoing(0.2f, frontend::PanelGoingSeconds(0.2f)).alpha, 0);
}

}  // namespace
}  // namespace frontend_test
