// The picture's finish, region by region: smooth edges, the sun's shadow under the figure, the fog
// leading the far column into the sky; and where the shadow map looks from.
#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"
#include "frontend/ShadowMap.h"

#include <algorithm>
#include <cmath>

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
    // the sky. Drawn once smoothed, once with a renderer of one sample per pixel. The camera leans,
    // so the edge runs across the pixel rows in steps (an edge filter has only steps to go by).
    scene.camera->transform().SetEulerAngles({8, 0, 6});
    auto blended = [&](const Picture& p) {
        engine::Vector2 edge = Screen({1.0f, -0.5f, -0.1f});
        int n = 0;
        for (float x = edge.x - 40; x < edge.x + 40; x += 1)
            for (float y = edge.y - 10; y < edge.y + 10; y += 1) {
                engine::Color below = p.At(x, y - 5), above = p.At(x, y + 5), here = p.At(x, y);
                if (ColorDistance(below, above) < 0.2f) continue;  // not across the edge
                if (ColorDistance(here, below) > 0.04f && ColorDistance(here, above) > 0.04f) ++n;
            }
        return n;
    };
    Picture first = Draw(world);  // the very first frame is drawn without it, to come sooner
    Picture smooth = Draw(world);
    EXPECT_TRUE(host().renderer().samples() >= 4 || host().renderer().edgeFiltered());
    EXPECT_GT(blended(smooth), blended(first) + 20);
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

TEST_F(PictureLookTest, TheSmoothedFrameIsTheSameWhetherItsCopyGoesThroughMemoryOrByBlit) {
    // The first frames copy the scene through memory; once the loop has had a spare moment, the
    // copy is a blit. The third frame is the first with shadows from the map the second drew.
    for (int i = 0; i < 2; ++i) Draw(world);
    Picture throughMemory = Draw(world);
    if (!host().renderer().edgeFiltered()) GTEST_SKIP() << "multisampled here: no edge filter";
    EXPECT_TRUE(host().UseSpareTime());
    EXPECT_FALSE(host().UseSpareTime()) << "prepared once";
    Picture blitted = Draw(world);
    ASSERT_EQ(blitted.rgba.size(), throughMemory.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < blitted.rgba.size(); ++i) differing += blitted.rgba[i] != throughMemory.rgba[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(PictureLookTest, TheFigureThrowsASoftShadowOnTheTrunk) {
    // The very first frame is drawn without shadows, to come sooner; a frame shades with the map the
    // frame before drew, so the shadow shows from the third.
    Draw(world);
    Picture unlit = Draw(world);
    Picture lit = Draw(world);
    ASSERT_TRUE(host().renderer().shadows());
    // Just in front of the figure's feet, on the trunk's curve.
    engine::Vector2 s = Screen({-2.0f, 0.42f, -0.27f});
    engine::Color shadowed = lit.At(s.x, s.y);
    EXPECT_GT(Brightness(unlit.At(s.x, s.y)), Brightness(shadowed) + 0.1f);
    scene.figure->SetActive(false);
    Draw(world);  // still shaded with the map drawn with the figure
    Picture gone = Draw(world);
    EXPECT_GT(Brightness(gone.At(s.x, s.y)), Brightness(shadowed) + 0.1f);
    // Soft: between full shadow and full sun there are steps, not one hard line.
    scene.figure->SetActive(true);
    Draw(world);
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
    float farSky =
        ColorDistance(p.At(farEnd.x, farEnd.y), look.SkyAt(farEnd.y / static_cast<float>(p.height)));
    float nearSky =
        ColorDistance(p.At(nearEnd.x, nearEnd.y), look.SkyAt(nearEnd.y / static_cast<float>(p.height)));
    EXPECT_LT(farSky, 0.03f);
    EXPECT_GT(nearSky, 0.15f);
}

TEST(ShadowFrameTest, CoversABallInFrontOfTheCameraSeenAlongTheLight) {
    frontend::CameraView view =
        frontend::CameraView::At({0, 4, -6}, engine::Quaternion::Euler(20, 60, 0), 60, 0.3f, 100, 540, 960);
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

namespace frontend_test {
namespace {

// The items side by side, close up, in the colours the game gives them.
class ItemLookTest : public OffscreenTest {
protected:
    void SetUp() override {
        engine::World::BuildScope scope(world);
        auto& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 1.2f, -6});
        cam.transform().SetEulerAngles({10, 0, 0});
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = {0.2f, 0.3f, 0.45f, 1};
        world.CreateObject("Directional Light").transform().SetEulerAngles({50, 20, 0});
        const struct {
            const char* mesh;
            engine::Color color;
        } items[] = {{"BlackHole", {0.1f, 0.1f, 0.1f, 1}}, {"ColorCube", {1, 1, 1, 1}},
                     {"LaserCube", {1, 0.13f, 0.13f, 1}},  {"Coin", {1, 0.78f, 0.24f, 1}},
                     {"Diamond", {0.22f, 0.84f, 1, 1}},    {"Gift", {0.91f, 0.27f, 0.49f, 1}}};
        for (size_t i = 0; i < std::size(items); ++i) {
            auto& go = world.CreateObject(items[i].mesh);
            go.transform().SetPosition(At(i));
            go.transform().SetEulerAngles({i < 3 ? 25.0f : 0.0f, i < 3 ? 30.0f : 0.0f, 0});
            auto& r = go.AddComponent<engine::MeshRenderer>();
            r.mesh = items[i].mesh;
            r.OwnMaterial().SetColor("_BaseColor", items[i].color);
        }
    }
    static engine::Vector3 At(size_t i) {
        return {(static_cast<float>(i % 3) - 1) * 1.3f, i < 3 ? 2.2f : 0.4f, 0};
    }
    engine::Vector2 Screen(engine::Vector3 at) {
        engine::Vector3 p = camera->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    engine::World world{1};
    engine::Camera* camera = nullptr;
};

TEST_F(ItemLookTest, SpecialCubesShowWhatTheyDo) {
    Picture p = Draw(world);
    // The black hole: a dark core, a bright swirl around it.
    engine::Vector2 hole = Screen(At(0));
    engine::Color core = p.At(hole.x, hole.y);
    EXPECT_LT(core.r + core.g + core.b, 0.25f);
    float brightest = 0;
    for (float a = 0; a < 6.28f; a += 0.1f)
        for (float r = 0.33f; r < 0.55f; r += 0.03f) {
            engine::Vector2 s = Screen(At(0) + engine::Vector3{std::cos(a) * r, std::sin(a) * r * 0.6f, 0});
            engine::Color c = p.At(s.x, s.y);
            brightest = std::max(brightest, c.r + c.g + c.b);
        }
    EXPECT_GT(brightest, 1.2f);
    // The colour cube shows several of the branch colours at once: hues far apart on its faces.
    engine::Vector2 cube = Screen(At(1));
    int warm = 0, cool = 0;
    for (float y = cube.y - 40; y < cube.y + 40; y += 2)
        for (float x = cube.x - 40; x < cube.x + 40; x += 2) {
            engine::Color c = p.At(x, y);
            if (c.r > c.b + 0.25f) ++warm;
            if (c.b > c.r + 0.25f && c.g < c.b) ++cool;
        }
    EXPECT_GT(warm, 20);
    EXPECT_GT(cool, 20);
    // The laser cube: dark armour with lenses brighter than the armour in its own colour.
    engine::Vector2 laser = Screen(At(2));
    float reddest = 0, darkest = 3;
    for (float y = laser.y - 40; y < laser.y + 40; y += 2)
        for (float x = laser.x - 40; x < laser.x + 40; x += 2) {
            engine::Color c = p.At(x, y);
            reddest = std::max(reddest, c.r - c.g);
            darkest = std::min(darkest, c.r + c.g + c.b);
        }
    EXPECT_GT(reddest, 0.5f);
    EXPECT_LT(darkest, 0.45f);
}

TEST_F(ItemLookTest, CoinsAndGemsShine) {
    // Somewhere on the coin and the diamond the highlight goes beyond their own colour.
    Picture p = Draw(world);
    for (size_t i : {3u, 4u}) {
        engine::Vector2 s = Screen(At(i));
        float best = 0;
        for (float y = s.y - 35; y < s.y + 35; y += 1)
            for (float x = s.x - 35; x < s.x + 35; x += 1) {
                engine::Color c = p.At(x, y);
                best = std::max(best, std::min({c.r, c.g, c.b}));
            }
        EXPECT_GT(best, 0.6f) << i;  // near white: the colour's own darkest channel is far lower
    }
}

}  // namespace
}  // namespace frontend_test
