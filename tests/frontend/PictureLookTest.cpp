// The picture's finish, region by region: smooth edges, the sun's shadow under the figure, the fog
// leading the far column into the sky; and where the shadow map looks from.
#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"
#include "frontend/ShadowMap.h"

namespace frontend_test {
namespace {

class PictureLookTest : public OffscreenTest {
protected:
    void SetUp() override {
        // A sun from above and a little behind the figure, toward the camera: its shadow falls on the
        // front of the trunk, where the camera sees it.
        world.Find("Directional Light")->transform().SetEulerAngles({60, 180, 0});
    }
    engine::Vector2 Screen(engine::Vector3 at) {
        engine::Vector3 p = scene.camera->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    static float Brightness(engine::Color c) { return c.r + c.g + c.b; }

    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);
};

TEST_F(PictureLookTest, EdgesAreSmoothedWhereTheTrunkMeetsTheSky) {
    // Down a column of pixels across the trunk's lower edge: blended pixels lie between the trunk and
    // the sky. Drawn once smoothed, once with a renderer of one sample per pixel.
    auto blended = [&](const Picture& p) {
        engine::Vector2 edge = Screen({-3.3f, -0.5f, -0.1f});
        int n = 0;
        for (float x = edge.x - 40; x < edge.x + 40; x += 1)
            for (float y = edge.y - 10; y < edge.y + 10; y += 1) {
                engine::Color below = p.At(x, y - 5), above = p.At(x, y + 5), here = p.At(x, y);
                if (ColorDistance(below, above) < 0.2f) continue;  // not across the edge
                if (ColorDistance(here, below) > 0.04f && ColorDistance(here, above) > 0.04f) ++n;
            }
        return n;
    };
    Picture smooth = Draw(world);
    EXPECT_GE(host().renderer().samples(), 4);
    frontend::SceneRenderer plain(frontend::RendererOptions{1, 0});
    frontend::CameraView view = frontend::CameraView::Of(*scene.camera, smooth.width, smooth.height);
    frontend::SceneLookReader reader;
    plain.Draw(view, reader.Read(world, scene.camera->backgroundColor), host().scene(), smooth.width,
               smooth.height);
    Picture jagged;
    jagged.rgba = host().window().ReadPixels(jagged.width, jagged.height);
    EXPECT_EQ(plain.samples(), 1);
    EXPECT_GT(blended(smooth), blended(jagged) + 20);
}

TEST_F(PictureLookTest, TheFigureThrowsASoftShadowOnTheTrunk) {
    Picture lit = Draw(world);
    ASSERT_TRUE(host().renderer().shadows());
    // Just in front of the figure's feet, on the trunk's curve.
    engine::Vector2 s = Screen({-2.0f, 0.42f, -0.27f});
    engine::Color shadowed = lit.At(s.x, s.y);
    scene.figure->SetActive(false);
    Picture gone = Draw(world);
    EXPECT_GT(Brightness(gone.At(s.x, s.y)), Brightness(shadowed) + 0.1f);
    // Soft: between full shadow and full sun there are steps, not one hard line.
    scene.figure->SetActive(true);
    Picture again = Draw(world);
    int steps = 0;
    float previous = Brightness(again.At(s.x, s.y));
    for (int dx = 1; dx < 40; ++dx) {
        float b = Brightness(again.At(s.x + static_cast<float>(dx), s.y));
        if (std::fabs(b - previous) > 0.01f && std::fabs(b - previous) < 0.15f) ++steps;
        previous = b;
    }
    EXPECT_GE(steps, 2);
}

TEST_F(PictureLookTest, TheFogLeadsTheFarColumnIntoTheSkyBehindIt) {
    // From far back the whole column is seen: its near end stands out, its far end is the sky's colour.
    world.GetMaterial("LevelDesign").SetFloat("_FogStart", 6);
    world.GetMaterial("LevelDesign").SetFloat("_FogEnd", 24);
    scene.camera->transform().SetPosition({-6, 1.5f, -6});
    scene.camera->transform().SetEulerAngles({4, 65, 0});
    Picture p = Draw(world);
    frontend::SceneLookReader reader;
    frontend::SceneLook look = reader.Read(world, scene.camera->backgroundColor);
    engine::Vector2 nearEnd = Screen({2, 0, -0.5f});
    engine::Vector3 far{19, 0, 0};
    engine::Vector2 farEnd = Screen(far);
    frontend::CameraView view = frontend::CameraView::Of(*scene.camera, p.width, p.height);
    ASSERT_GT(view.Depth(far), look.fogEnd);
    float farSky = ColorDistance(p.At(farEnd.x, farEnd.y), look.SkyAt(farEnd.y / static_cast<float>(p.height)));
    float nearSky = ColorDistance(p.At(nearEnd.x, nearEnd.y), look.SkyAt(nearEnd.y / static_cast<float>(p.height)));
    EXPECT_LT(farSky, 0.03f);
    EXPECT_GT(nearSky, 0.15f);
}

TEST(ShadowFrameTest, CoversABallInFrontOfTheCameraSeenAlongTheLight) {
    frontend::CameraView view = frontend::CameraView::At({0, 4, -6}, engine::Quaternion::Euler(20, 60, 0), 60, 0.3f,
                                                         100, 540, 960);
    engine::Vector3 light = engine::Vector3{0.3f, -1, 0.2f}.Normalized();
    frontend::ShadowFrame f = frontend::ShadowFrame::For(view, light, 10, 8, 512);
    engine::Vector3 centre = f.viewProjection.TransformPoint(f.focus);
    EXPECT_NEAR(view.Depth(f.focus), 10, 1e-3f);
    // The focus lands within a texel of the map's middle (it is snapped to texels).
    EXPECT_LT(std::fabs(centre.x), 2.0f / 512 * 1.01f);
    EXPECT_LT(std::fabs(centre.y), 2.0f / 512 * 1.01f);
    // Along the light only the depth changes; across it, the ball's radius reaches the map's edge.
    engine::Vector3 along = f.viewProjection.TransformPoint(f.focus + light * 3);
    EXPECT_NEAR(along.x, centre.x, 1e-4f);
    EXPECT_NEAR(along.y, centre.y, 1e-4f);
    EXPECT_GT(along.z, centre.z);
    engine::Vector3 across = engine::Vector3::Cross(light, {1, 0, 0}).Normalized();
    engine::Vector3 edge = f.viewProjection.TransformPoint(f.focus + across * 8);
    EXPECT_NEAR(std::hypot(edge.x - centre.x, edge.y - centre.y), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace frontend_test
