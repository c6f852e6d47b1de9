// The real game scene, drawn offscreen: whatever the scene holds is on screen where the camera
// says, its texts are drawn in their rects; and the game binary writes a screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb_image.h>

#include "../OffscreenFixture.h"
#include "app/Session.h"
#include "engine/Animation.h"
#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"

namespace frontend_test {
namespace {

class GameFrameTest : public OffscreenTest {
protected:
    void SetUp() override {
        host();
        app::Options options;
        options.memoryStore = true;
        options.seed = 3;
        session = std::make_unique<app::Session>(
            options, nullptr, [this](platform::Services& s) { host().InstallServices(s); });
    }
    void TearDown() override {
        session.reset();
        OffscreenTest::TearDown();
    }
    std::unique_ptr<app::Session> session;
};

TEST_F(GameFrameTest, WhatTheSceneHoldsIsDrawnWhereTheCameraProjectsIt) {
    for (int i = 0; i < 30; ++i) session->Step(1.0f / 60);
    Picture p = Draw(session->world());
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    frontend::SceneLookReader reader;
    frontend::SceneLook look = reader.Read(session->world(), camera->backgroundColor);
    // Every solid mesh well inside the screen and before the fog shows at its centre (something of
    // the scene is there, not the sky).
    int checked = 0;
    for (const engine::MeshRenderer* r : engine::EnabledSet<engine::MeshRenderer>::items()) {
        if (r->mesh == "Plane" || r->mesh == "Quad" || r->gameObject().GetComponent<engine::ParticleSystem>())
            continue;
        engine::Vector3 at = r->transform().position();
        engine::Vector3 s = camera->WorldToScreenPoint(at);
        if (s.x < 10 || s.y < 10 || s.x > p.width - 10 || s.y > p.height - 10) continue;
        if (s.z < camera->nearClipPlane + 0.5f || s.z > look.fogStart) continue;
        ++checked;
        EXPECT_GT(ColorDistance(p.At(s.x, s.y), look.SkyAt(s.y / static_cast<float>(p.height))), 0.02f)
            << r->gameObject().name << " (" << r->mesh << ") at " << s.x << "," << s.y;
    }
    std::printf("meshes checked on screen: %d\n", checked);
    // Every visible text with something to say has glyphs in its rect.
    for (const engine::RectTransform* rt : engine::EnabledSet<engine::RectTransform>::items()) {
        const auto* text = rt->gameObject().GetComponent<engine::Text>();
        if (!text || !text->isActiveAndEnabled() || text->text.find_first_not_of(' ') == std::string::npos ||
            text->color.a < 0.5f)
            continue;
        std::array<engine::Vector2, 4> q;
        if (!host().ui().BoundsOf(rt->gameObject(), q)) continue;
        int near = 0;
        for (float y = std::max(0.0f, q[0].y); y < std::min<float>(p.height, q[2].y); y += 1)
            for (float x = std::max(0.0f, q[0].x); x < std::min<float>(p.width, q[2].x); x += 1)
                if (ColorDistance(p.At(x, y), text->color) < 0.12f) ++near;
        EXPECT_GT(near, 10) << rt->gameObject().name << ": \"" << text->text << "\"";
    }
}

TEST_F(GameFrameTest, TheBackgroundIsTheCamerasSky) {
    session->Step(1.0f / 60);
    Picture p = Draw(session->world());
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    frontend::SceneLookReader reader;
    frontend::SceneLook look = reader.Read(session->world(), camera->backgroundColor);
    // Some pixel of the top rows is the sky (the HUD may cover parts of them).
    int sky = 0;
    for (int x = 0; x < p.width; x += 4)
        if (ColorDistance(p.At(static_cast<float>(x), p.height - 2.0f), look.SkyAt(1)) < 3 / 255.0f) ++sky;
    EXPECT_GT(sky, 0);
}

// A full coin row (one row on each side of the segment `ahead` units in front of the figure).
void PlaceCoinRows(engine::World& world, float ahead) {
    Ombrel::GameManager& gm = **Ombrel::GameManager::Instance;
    Ombrel::LevelCreationManager& column = *gm.levelCreationManager;
    float x = gm.player->transform().position().x + ahead;
    for (auto& trunk : column.listTrunk) {
        if (!trunk || trunk->transform().position().x < x) continue;
        const engine::Vector3 offsets[4] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
        const float turns[4] = {0, 180, 270, 90};
        for (int side = 0; side < 4; ++side) {
            engine::GameObject& row =
                world.Instantiate(*column.objectCoin, trunk->transform().position() + offsets[side],
                                  engine::Quaternion::Euler(turns[side], 0, 0));
            row.transform().SetParent(&trunk->transform(), true);
        }
        return;
    }
}

TEST_F(GameFrameTest, TheShieldBubbleAndTheMagnetsPullAreDrawn) {
    session->Step(1.0f / 60);
    session->world().operations().Call("GameManager.StartGame");
    for (int i = 0; i < 90; ++i) session->Step(1.0f / 60);
    Ombrel::GameManager& gm = **Ombrel::GameManager::Instance;
    gm.ShieldCollionController();
    gm.MagnetCollionController();
    PlaceCoinRows(session->world(), 5);
    for (int i = 0; i < 12; ++i) session->Step(1.0f / 60);
    ASSERT_TRUE(gm.isShieldMode && gm.isMagnetMode);
    // The same frame without the bubble's look, then with it: the figure's surroundings change colour.
    auto* bubble = gm.powerShield->GetComponent<engine::MeshRenderer>();
    bubble->SetEnabled(false);
    Picture plain = Draw(session->world());
    bubble->SetEnabled(true);
    Picture shielded = Draw(session->world());
    const engine::Camera* camera = engine::Camera::Main();
    engine::Vector3 at = camera->WorldToScreenPoint(gm.powerShield->transform().position());
    int changed = 0;
    for (float dy = -30; dy <= 30; dy += 6)
        for (float dx = -30; dx <= 30; dx += 6)
            changed +=
                ColorDistance(shielded.At(at.x + dx, at.y + dy), plain.At(at.x + dx, at.y + dy)) > 0.03f;
    EXPECT_GT(changed, 40);
}

TEST(GameBinaryTest, WritesTheFrameAfterTheAskedFramesAsAnOpaquePng) {
    std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("ombrel_shot_" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(png);
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") +
                          OMBREL_GAME_BINARY + "' --memory-store --frames 5 --screenshot '" + png.string() +
                          "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    bool opaque = true;
    for (int i = 0; i < w * h; ++i) opaque = opaque && px[i * 4 + 3] == 255;
    EXPECT_TRUE(opaque);
    stbi_image_free(px);
    std::filesystem::remove(png);
    // Without --frames there is no last frame to write.
    std::string bad = std::string("'") + OMBREL_GAME_BINARY + "' --screenshot x.png 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
}  // namespace frontend_test
