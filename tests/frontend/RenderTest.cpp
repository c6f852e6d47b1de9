// Draws frames offscreen and checks what appears where: the sky, the column, the branches, the
// figure and the UI texts, by colour with a tolerance.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"
#include "engine/Time.h"
#include "frontend/CameraView.h"

namespace frontend_test {
namespace {

class RenderTest : public OffscreenTest {
protected:
    engine::Vector2 Screen(engine::Vector3 world) {
        engine::Vector3 p = scene.camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The colour the renderer should give an unshaded colour on a face pointing at the camera.
    engine::Color Expected(engine::Color base, engine::Vector3 at) {
        frontend::SceneLookReader reader;
        frontend::SceneLook look = reader.Read(world, scene.camera->backgroundColor);
        frontend::CameraView view =
            frontend::CameraView::Of(*scene.camera, engine::Screen::width, engine::Screen::height);
        return look.Shade(base, {0, 0, -1}, view.Depth(at));
    }

    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);
};

TEST_F(RenderTest, SkyBlendsFromTheSkyTintToTheCameraBackground) {
    Picture p = Draw(world);
    // Away from the column and the UI: near the top the camera's colour, lower down the tint.
    frontend::SceneLookReader reader;
    frontend::SceneLook look = reader.Read(world, scene.camera->backgroundColor);
    for (float y : {0.72f, 0.85f})
        EXPECT_LT(ColorDistance(p.At(20, y * p.height), look.SkyAt(y)), 3 / 255.0f) << y;
    EXPECT_LT(ColorDistance(look.SkyAt(1), SCENE_BACKGROUND), 1e-6f);
    EXPECT_LT(ColorDistance(look.SkyAt(0), SKY_TINT), 1e-6f);
}

TEST_F(RenderTest, ColumnBranchAndFigureAppearWhereTheCameraProjectsThem) {
    Picture p = Draw(world);
    struct Case {
        const char* what;
        engine::Vector3 at;  // a point on a face turned to the camera
        engine::Color color;
    } cases[] = {
        {"trunk segment", {-2, 0, -0.49f}, TRUNK_COLOR},
        {"branch cube", scene.uprightBranchCube->transform().position() - engine::Vector3{0, 0, 0.1f},
         BRANCH_COLORS[2]},
        {"figure", scene.figure->transform().position() + engine::Vector3{0, 0.45f, -0.25f}, FIGURE_COLOR},
    };
    for (const Case& c : cases) {
        engine::Vector2 s = Screen(c.at);
        ASSERT_GT(s.x, 0) << c.what;
        ASSERT_LT(s.x, p.width) << c.what;
        // Faces are shaded in bands (bark, facets): a generous tolerance, but far from the sky.
        EXPECT_LT(ColorDistance(p.At(s.x, s.y), Expected(c.color, c.at)), 0.12f) << c.what;
    }
}

TEST_F(RenderTest, SwitchedOffObjectsAndOffScreenObjectsAreNotDrawn) {
    Picture hidden = Draw(world);  // sets the screen size the projection uses
    engine::Vector2 s = Screen(scene.hiddenCube->transform().position());
    // The figure stands behind the hidden cube: it shows through.
    EXPECT_LT(
        ColorDistance(hidden.At(s.x, s.y), Expected(FIGURE_COLOR, scene.figure->transform().position())),
        0.15f);
    scene.hiddenCube->SetActive(true);
    Picture shown = Draw(world);
    EXPECT_LT(ColorDistance(shown.At(s.x, s.y),
                            Expected(BRANCH_COLORS[0], scene.hiddenCube->transform().position() -
                                                           engine::Vector3{0, 0, 0.25f})),
              0.12f);
    // Most of the column lies beyond the screen's right edge: it is not sent to the GPU.
    EXPECT_GT(host().scene().culledCount(), host().scene().visibleCount());
}

// The first frame uploads only the kinds it draws: one that first appears later is drawn all the same.
TEST_F(RenderTest, AKindNotInTheFirstFrameIsDrawnWhenItAppears) {
    scene.figure->SetActive(false);
    Draw(world);
    engine::Vector3 at = scene.figure->transform().position() + engine::Vector3{0, 0.45f, -0.25f};
    engine::Vector2 s = Screen(at);
    scene.figure->SetActive(true);
    Picture p = Draw(world);
    EXPECT_LT(ColorDistance(p.At(s.x, s.y), Expected(FIGURE_COLOR, at)), 0.12f);
}

TEST_F(RenderTest, UiTextsAndImagesAreDrawnInTheirRects) {
    Picture p = Draw(world);
    auto countNear = [&](const engine::GameObject& go, engine::Color color, float tolerance) {
        std::array<engine::Vector2, 4> q;
        EXPECT_TRUE(host().ui().BoundsOf(go, q)) << go.name;
        int n = 0;
        for (float y = q[0].y; y < q[2].y; y += 1)
            for (float x = q[0].x; x < q[2].x; x += 1)
                if (ColorDistance(p.At(x, y), color) < tolerance) ++n;
        return n;
    };
    // Glyphs cover a good part of the text's rect, and nothing white is drawn where no text is.
    EXPECT_GT(countNear(scene.score->gameObject(), engine::Color::White(), 0.1f), 1500);
    EXPECT_GT(countNear(scene.playLabel->gameObject(), engine::Color::White(), 0.1f), 800);
    // The face wears the button's colour below its gloss (the upper half is lightened, the edge darker).
    EXPECT_GT(countNear(scene.playButton->gameObject(), {0.2f, 0.75f, 0.3f, 1}, 0.05f), 9000);
    scene.score->text = "";
    Picture blank = Draw(world);
    std::array<engine::Vector2, 4> q;
    ASSERT_TRUE(host().ui().BoundsOf(scene.score->gameObject(), q));
    engine::Vector2 mid{(q[0].x + q[2].x) * 0.5f, (q[0].y + q[2].y) * 0.5f};
    EXPECT_GT(ColorDistance(blank.At(mid.x, mid.y), engine::Color::White()), 0.3f);
}

TEST_F(RenderTest, FogHidesWhatIsFarAndItIsNotDrawn) {
    // A camera far back sees the whole column; the segments past the fog's end are dropped.
    scene.camera->transform().SetPosition({10, 1.5f, -60});
    Draw(world);
    size_t atFarCamera = host().scene().visibleCount();
    scene.camera->transform().SetPosition({10, 1.5f, -20});
    Draw(world);
    EXPECT_LT(atFarCamera, host().scene().visibleCount());
}

TEST_F(RenderTest, TheGamesScreenshotIsTheCamerasViewAndEndsWithTheWindow) {
    platform::Services services;
    host().InstallServices(services);
    std::string name = "ombrel_capture_" + std::to_string(getpid()) + ".png";
    std::filesystem::path png = services.screenshot->Capture(name);
    // The pixels come back and the file is written off the frame; asking whether it failed waits.
    EXPECT_TRUE(services.screenshot->Pending());
    EXPECT_FALSE(services.screenshot->Failed());
    EXPECT_FALSE(services.screenshot->Pending());
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png.filename(), name);
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    std::filesystem::remove(png);
    // Only a bare name: a path cannot lead a capture out of its folder.
    EXPECT_EQ(services.screenshot->Capture("../" + name), "");
    // The services outlive the window; afterwards a capture fails instead of reaching a dead host.
    host_.reset();
    EXPECT_EQ(services.screenshot->Capture(name), "");
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace frontend_test
