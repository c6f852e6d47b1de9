// The UI's layout and input without drawing: rect placement, canvas scaling, which button a press
// reaches; and the camera's projection against the engine's.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/Input.h"
#include "frontend/CameraView.h"
#include "frontend/InputRouter.h"
#include "frontend/UiLayout.h"

namespace frontend_test {
namespace {

engine::RectTransform Rect(engine::Vector2 aMin, engine::Vector2 aMax, engine::Vector2 pivot,
                           engine::Vector2 pos, engine::Vector2 size) {
    engine::RectTransform rt;
    rt.anchorMin = aMin;
    rt.anchorMax = aMax;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

TEST(UiLayoutTest, RectsArePlacedByAnchorsPivotAndSize) {
    const frontend::UiRect parent{-540, -960, 540, 960};
    struct Case {
        const char* what;
        engine::RectTransform rt;
        frontend::UiRect expected;
    } cases[] = {
        {"centred", Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}), {-50, -25, 50, 25}},
        {"moved", Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}), {-40, -45, 60, 5}},
        {"stretched", Rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {-540, -960, 540, 960}},
        {"stretched, inset", Rect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}), {-520, -910, 520, 910}},
        {"top-left corner", Rect({0, 1}, {0, 1}, {0, 1}, {40, -40}, {110, 110}), {-500, 810, -390, 920}},
        {"bottom bar", Rect({0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 80}), {-490, -930, 490, -850}},
        {"right pivot", Rect({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {200, 100}), {340, -50, 540, 50}},
    };
    for (const Case& c : cases) {
        frontend::UiRect r = frontend::PlaceRect(c.rt, parent);
        EXPECT_FLOAT_EQ(r.x0, c.expected.x0) << c.what;
        EXPECT_FLOAT_EQ(r.y0, c.expected.y0) << c.what;
        EXPECT_FLOAT_EQ(r.x1, c.expected.x1) << c.what;
        EXPECT_FLOAT_EQ(r.y1, c.expected.y1) << c.what;
    }
}

class UiSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.playButton->onClick = [this] { ++clicks; };
    }
    engine::Vector2 Centre(const engine::GameObject& go) {
        std::array<engine::Vector2, 4> q;
        EXPECT_TRUE(layout.BoundsOf(go, q)) << go.name;
        return {(q[0].x + q[2].x) * 0.5f, (q[0].y + q[2].y) * 0.5f};
    }
    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);
    frontend::UiLayout layout{nullptr, nullptr};
    int clicks = 0;
};

TEST_F(UiSceneTest, CanvasScalesToFitTheScreen) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{540, 960, 0.5f}, {1080, 1920, 1.0f}, {1920, 1080, 1080.0f / 1920.0f}, {600, 960, 0.5f}};
    for (const Case& c : cases) {
        layout.Build(c.w, c.h);
        EXPECT_FLOAT_EQ(layout.scale(), c.scale) << c.w << "x" << c.h;
        // The reference canvas' centre is the screen's centre.
        engine::Vector2 mid = layout.CanvasToScreen({0, 0});
        EXPECT_FLOAT_EQ(mid.x, static_cast<float>(c.w) / 2);
        EXPECT_FLOAT_EQ(mid.y, static_cast<float>(c.h) / 2);
    }
    // The score text hangs 140 units below the top edge, whatever the screen.
    layout.Build(540, 1200);
    std::array<engine::Vector2, 4> q;
    ASSERT_TRUE(layout.BoundsOf(scene.score->gameObject(), q));
    EXPECT_FLOAT_EQ(q[2].y, 1200 - 140 * 0.5f);
}

// Insets (a notch above, a gesture bar below, a sideways notch) shrink the canvas to the safe area:
// the scale fits what is left, the reference centre is the safe area's, and what hangs from an edge
// hangs from the safe edge.
TEST_F(UiSceneTest, TheSafeAreaKeepsTheCanvasClearOfTheInsets) {
    struct Case {
        int w, h;
        frontend::SafeArea insets;
        float scale;
    } cases[] = {
        {1080, 2400, {0, 110, 0, 60}, 1.0f},
        {1080, 1920, {0, 120, 0, 40}, 1760.0f / 1920.0f},
        {2400, 1080, {110, 0, 110, 50}, 1030.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        layout.SetSafeArea(c.insets);
        layout.Build(c.w, c.h);
        EXPECT_FLOAT_EQ(layout.scale(), c.scale) << c.w << "x" << c.h;
        engine::Vector2 mid = layout.CanvasToScreen({0, 0});
        EXPECT_FLOAT_EQ(mid.x,
                        c.insets.left + (static_cast<float>(c.w) - c.insets.left - c.insets.right) / 2);
        EXPECT_FLOAT_EQ(mid.y,
                        c.insets.bottom + (static_cast<float>(c.h) - c.insets.top - c.insets.bottom) / 2);
        std::array<engine::Vector2, 4> q;
        ASSERT_TRUE(layout.BoundsOf(scene.score->gameObject(), q));
        EXPECT_NEAR(q[2].y, static_cast<float>(c.h) - c.insets.top - 140 * c.scale, 0.01f);
        ASSERT_TRUE(layout.BoundsOf(scene.playButton->gameObject(), q));
        EXPECT_GE(q[0].y, c.insets.bottom);
    }
    // Insets larger than a quarter of a side are a mistake and are cut to it.
    layout.SetSafeArea({0, 5000, 0, 0});
    layout.Build(1080, 1920);
    EXPECT_FLOAT_EQ(layout.safeRect().y1, 1920 * 0.75f);
}

// A button drawn smaller than a fingertip answers over the minimum touch size round its middle;
// a larger one keeps its own size.
TEST_F(UiSceneTest, SmallButtonsAnswerOverTheMinimumTouchSize) {
    auto& prt = *scene.playButton->gameObject().GetComponent<engine::RectTransform>();
    prt.sizeDelta = {200, 40};
    layout.SetMinTouchSize(100);
    layout.Build(1080, 1920);
    engine::Vector2 mid = Centre(scene.playButton->gameObject());
    EXPECT_EQ(layout.ButtonAt({mid.x, mid.y + 45}), scene.playButton);  // 25 above its drawn top
    EXPECT_EQ(layout.ButtonAt({mid.x, mid.y + 55}), nullptr);
    EXPECT_EQ(layout.ButtonAt({mid.x + 95, mid.y}), scene.playButton);  // its own width is kept
    EXPECT_EQ(layout.ButtonAt({mid.x + 105, mid.y}), nullptr);
}

TEST_F(UiSceneTest, PressAndReleaseOnAButtonClicksIt) {
    layout.Build(540, 960);
    frontend::InputRouter input;
    engine::Vector2 label = Centre(scene.playLabel->gameObject());  // the label inside the button
    input.Press(label, layout);
    EXPECT_EQ(clicks, 0);  // a click is a press and a release
    input.Release(label, layout);
    EXPECT_EQ(clicks, 1);
    // Released elsewhere: no click. Pressed elsewhere: no click either.
    input.Press(label, layout);
    input.Release({10, 10}, layout);
    input.Press({10, 10}, layout);
    input.Release(label, layout);
    EXPECT_EQ(clicks, 1);
    // A press on the button is the button's alone; a press elsewhere is the game's tap, for the
    // next frame.
    engine::Input::Reset();
    input.Press(label, layout);
    engine::Input::BeginFrame();
    EXPECT_FALSE(engine::Input::PrimaryPressed());
    input.Release(label, layout);
    input.Press({200, 300}, layout);
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::PrimaryPressed());
    EXPECT_FLOAT_EQ(engine::Input::PointerPosition().x, 200);
    EXPECT_FLOAT_EQ(engine::Input::PointerPosition().y, 300);
    engine::Input::Reset();
}

// A held button sinks a little in the picture; the place that answers presses keeps its full size,
// so a press near the edge still clicks on release, and the button rises again once let go.
TEST_F(UiSceneTest, AHeldButtonSinksAndStillClicksAtItsEdge) {
    auto width = [&](const engine::GameObject& go) {
        std::array<engine::Vector2, 4> q;
        EXPECT_TRUE(layout.BoundsOf(go, q)) << go.name;
        return q[1].x - q[0].x;
    };
    const engine::GameObject& button = scene.playButton->gameObject();
    const engine::GameObject& label = scene.playLabel->gameObject();
    frontend::InputRouter input;
    layout.Build(540, 960);
    std::array<engine::Vector2, 4> atRest, held;
    ASSERT_TRUE(layout.BoundsOf(button, atRest));
    const float labelAtRest = width(label);
    const engine::Vector2 labelCentre = Centre(label);
    engine::Vector2 edge{atRest[0].x + 1, (atRest[0].y + atRest[2].y) * 0.5f};  // just inside its left edge

    input.Press(edge, layout);
    EXPECT_EQ(input.held(), scene.playButton);
    layout.SetHeld(input.held());
    layout.Build(540, 960);
    ASSERT_TRUE(layout.BoundsOf(button, held));
    EXPECT_FLOAT_EQ(held[0].x, atRest[0].x);  // its place is as large as ever
    EXPECT_FLOAT_EQ(held[2].y, atRest[2].y);
    // What it shows sank about the button's centre.
    EXPECT_NEAR(width(label), labelAtRest * frontend::UiLayout::HELD_SCALE, 0.5f);
    EXPECT_NEAR(Centre(label).x, labelCentre.x, 1.0f);
    input.Release(edge, layout);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input.held(), nullptr);
    layout.SetHeld(input.held());
    layout.Build(540, 960);
    EXPECT_FLOAT_EQ(width(label), labelAtRest);  // let go: it rises again
    // A tap away from any button holds none.
    input.Press({10, 10}, layout);
    EXPECT_EQ(input.held(), nullptr);
    input.Release({10, 10}, layout);
    engine::Input::Reset();
}

TEST_F(UiSceneTest, HiddenOrDisabledButtonsAreNotClicked) {
    frontend::InputRouter input;
    layout.Build(540, 960);
    engine::Vector2 at = Centre(scene.playButton->gameObject());
    scene.playButton->interactable = false;
    input.Press(at, layout);
    input.Release(at, layout);
    scene.playButton->interactable = true;
    scene.playButton->gameObject().SetActive(false);
    layout.Build(540, 960);
    input.Press(at, layout);
    input.Release(at, layout);
    EXPECT_EQ(clicks, 0);
    // A panel laid over the button takes the press, as on a phone.
    scene.playButton->gameObject().SetActive(true);
    auto& cover =
        world.CreateObject("Cover", &scene.playButton->transform().parent()->gameObject().transform());
    cover.AddComponent<engine::RectTransform>().sizeDelta = {2000, 4000};
    cover.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
    layout.Build(540, 960);
    input.Press(at, layout);
    input.Release(at, layout);
    EXPECT_EQ(clicks, 0);
    world.DestroyImmediate(&cover);
    layout.Build(540, 960);
    input.Press(at, layout);
    input.Release(at, layout);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSceneTest, ScaledAndAnimatedElementsMoveTheirHitArea) {
    layout.Build(540, 960);
    std::array<engine::Vector2, 4> before, after;
    ASSERT_TRUE(layout.BoundsOf(scene.playButton->gameObject(), before));
    auto& rt = *scene.playButton->gameObject().GetComponent<engine::RectTransform>();
    rt.localScale = {2, 2, 1};
    layout.Build(540, 960);
    ASSERT_TRUE(layout.BoundsOf(scene.playButton->gameObject(), after));
    // Scaled about its pivot (its centre): twice as wide, same centre.
    EXPECT_NEAR(after[1].x - after[0].x, 2 * (before[1].x - before[0].x), 1e-3f);
    EXPECT_NEAR(after[0].x + after[1].x, before[0].x + before[1].x, 1e-3f);
    // A pulse state swells the score text while it plays, then it is back to its size.
    auto& animator = scene.score->gameObject().AddComponent<engine::Animator>();
    animator.Play("NewScore");
    world.Step(0.15f);
    layout.Build(540, 960);
    ASSERT_TRUE(layout.BoundsOf(scene.score->gameObject(), after));
    float widthNow = after[1].x - after[0].x;
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    layout.Build(540, 960);
    ASSERT_TRUE(layout.BoundsOf(scene.score->gameObject(), after));
    EXPECT_GT(widthNow, (after[1].x - after[0].x) * 1.2f);
    EXPECT_NEAR(after[1].x - after[0].x, 450, 1e-2f);
}

TEST(CameraViewTest, ProjectionMatchesTheEngines) {
    engine::World world{1};
    auto& go = world.CreateObject("Main Camera");
    go.SetTag("MainCamera");
    auto& camera = go.AddComponent<engine::Camera>();
    struct Case {
        engine::Vector3 position, euler;
        float fov;
        int w, h;
    } cases[] = {
        {{0, 1.5f, -9}, {8, 0, 0}, 60, 540, 960},
        {{3, 2, -12}, {15, -10, 5}, 45, 1080, 1920},
        {{-1, 0, -5}, {0, 30, 0}, 75, 1920, 1080},
    };
    const engine::Vector3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, -0.5f, 0.5f}, {10, 0, 20}, {0.3f, 2, -2}};
    for (const Case& c : cases) {
        go.transform().SetPosition(c.position);
        go.transform().SetEulerAngles(c.euler);
        camera.fieldOfView = c.fov;
        engine::Screen::width = c.w;
        engine::Screen::height = c.h;
        frontend::CameraView view = frontend::CameraView::Of(camera, c.w, c.h);
        for (engine::Vector3 p : points) {
            engine::Vector3 e = camera.WorldToScreenPoint(p);
            engine::Vector2 g = view.ToScreen(p, c.w, c.h);
            EXPECT_NEAR(g.x, e.x, 0.01f) << c.w << " " << p.x;
            EXPECT_NEAR(g.y, e.y, 0.01f) << c.w << " " << p.y;
            EXPECT_NEAR(view.Depth(p), e.z, 1e-4f);
        }
    }
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
}

}  // namespace
}  // namespace frontend_test
