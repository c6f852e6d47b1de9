// Every screen of the game drawn offscreen: reached as a script reaches it, then its parts are
// looked for in the picture by colour (a button's face where the layout put it) and by text (the
// glyphs of a label inside its rect). With OMBREL_TEST_PICTURES=DIR each screen is also written as
// DIR/screen_<name>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "../OffscreenFixture.h"
#include "app/Script.h"
#include "app/Session.h"
#include "engine/Ui.h"
#include "player/PlayerController.h"

namespace frontend_test {
namespace {

struct Screen {
    const char* name;
    const char* script;      // from the freshly loaded scene to the screen
    const char* afterDeath;  // when set, the figure dies after the script and this runs
    const char* face;        // an element whose image shows beside its label
    const char* text;        // an element whose text is drawn
};

const Screen SCREENS[] = {
    {"Start", "frames 2\n", nullptr, "PlayButton", "Title"},
    {"Hud", "frames 2\npress PlayButton\nframes 60\n", nullptr, "GameUiLevelProgressBack",
     "LevelCompletCount"},
    {"GameOver", "frames 2\npress PlayButton\nframes 30\n", "frames 60\n", "ContinueDiamondButton",
     "GameOverTitle"},
    {"NotEnoughDiamonds", "frames 2\npress PlayButton\nframes 30\n",
     "frames 60\npress ContinueDiamondButton\nframes 20\n", "NotEnoughDiamondsCloseButton",
     "NotEnoughDiamondsPopup"},
    {"LevelUp", "frames 2\npress PlayButton\nsteer 6000\n", nullptr, "NextLevelButton", "LevelUpTitle"},
    {"Settings", "frames 2\npress SettingsButton\nframes 20\n", nullptr, "SoundOnButton", "SettingsTitle"},
    {"Customize", "frames 2\npress CustomizeButton\nframes 20\n", nullptr, "SelectedButton0",
     "CustomizeTitle"},
    {"PrizeMachine", "store OMBREL_KEYS int 3\nframes 2\npress PrizeButton\nframes 20\n", nullptr,
     "GetPrizeButton", "ChestForKey"},
    {"Reward", "frames 2\npress DailyRewardButton\nframes 300\n", nullptr, "RewardCloseButton",
     "CongratsText"},
    {"ItemProgress", "frames 2\npress ItemProgressButton\nframes 20\n", nullptr, "ItemProgressCloseButton",
     "ItemName0"},
    {"Share", "frames 2\npress ShareMenuButton\nframes 60\n", nullptr, "ShareSendButton", "ShareUI"},
};

// The share of the pixels inside the rect whose colour is within a small distance of color.
float ShareOf(const Picture& p, const std::array<engine::Vector2, 4>& q, engine::Color color) {
    int near = 0, all = 0;
    for (float y = std::max(0.0f, q[0].y); y < std::min<float>(p.height, q[2].y); y += 1)
        for (float x = std::max(0.0f, q[0].x); x < std::min<float>(p.width, q[2].x); x += 1) {
            ++all;
            if (ColorDistance(p.At(x, y), color) < 0.12f) ++near;
        }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0;
}

class ScreenPictureTest : public OffscreenTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        host();
        app::Options options;
        options.memoryStore = true;
        options.seed = 1;
        options.now = "2026-12-24T10:00:00Z";
        session = std::make_unique<app::Session>(
            options, nullptr, [this](platform::Services& s) { host().InstallServices(s); });
    }
    void TearDown() override {
        session.reset();
        OffscreenTest::TearDown();
    }
    engine::GameObject& Visible(const char* name) {
        engine::GameObject* go = session->world().Find(name);
        if (!go) throw std::runtime_error(std::string(name) + " is not on screen");
        return *go;
    }
    std::unique_ptr<app::Session> session;
};

TEST_P(ScreenPictureTest, ItsButtonFaceAndItsTextAreDrawn) {
    const Screen& screen = GetParam();
    std::ostringstream out;
    std::istringstream script(screen.script);
    app::RunScript(*session, script, out, 1.0f / 60.0f);
    if (screen.afterDeath) {
        Ombrel::PlayerController::PlayerDie->Invoke();
        std::istringstream rest(screen.afterDeath);
        app::RunScript(*session, rest, out, 1.0f / 60.0f);
    }
    Picture p = Draw(session->world());
    if (const char* dir = std::getenv("OMBREL_TEST_PICTURES"))
        frontend::WritePng(std::string(dir) + "/screen_" + screen.name + ".png", p.width, p.height, p.rgba);

    // The face: most of the element's rect wears its image's colour (the label and the rounded
    // corners take the rest).
    engine::GameObject& face = Visible(screen.face);
    std::array<engine::Vector2, 4> q;
    ASSERT_TRUE(host().ui().BoundsOf(face, q)) << screen.face;
    const auto* image = face.GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr) << screen.face;
    EXPECT_GT(ShareOf(p, q, image->color), 0.4f) << screen.face;

    // The text: glyph pixels of its colour inside its rect.
    engine::GameObject& label = Visible(screen.text);
    const auto* text = label.GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << screen.text;
    ASSERT_FALSE(text->text.empty()) << screen.text;
    ASSERT_TRUE(host().ui().BoundsOf(label, q)) << screen.text;
    // Glyphs cover a small part of their rect, but far more than nothing.
    EXPECT_GT(ShareOf(p, q, text->color), 0.01f) << screen.text << ": \"" << text->text << "\"";
}

// The start screen is alive: the PLAY button swells and settles again by itself, drawn wider over
// the sky beside it, and never smaller than its place.
TEST_F(ScreenPictureTest, ThePlayButtonBeckonsOnTheStartScreen) {
    std::ostringstream out;
    auto run = [&](const char* text) {
        std::istringstream script(text);
        app::RunScript(*session, script, out, 1.0f / 60.0f);
    };
    auto width = [](const std::array<engine::Vector2, 4>& q) { return q[1].x - q[0].x; };
    run("frames 2\n");
    engine::GameObject& play = Visible("PlayButton");
    const engine::Color green = play.GetComponent<engine::Image>()->color;
    Picture rest = Draw(session->world());
    std::array<engine::Vector2, 4> atRest, swollen, settled;
    ASSERT_TRUE(host().ui().BoundsOf(play, atRest));

    run("frames 36\n");  // half a swell later: at its widest
    Picture wide = Draw(session->world());
    ASSERT_TRUE(host().ui().BoundsOf(play, swollen));
    EXPECT_GT(width(swollen), width(atRest) * 1.04f);
    // Just right of the resting face, halfway up: sky at rest, the button's green when swollen.
    float x = atRest[1].x + 0.01f * width(atRest), y = (atRest[0].y + atRest[2].y) * 0.5f;
    EXPECT_GT(ColorDistance(rest.At(x, y), green), 0.12f);
    EXPECT_LT(ColorDistance(wide.At(x, y), green), 0.12f);

    run("frames 39\n");  // a whole swell from the start: back at its place, never below it
    Draw(session->world());
    ASSERT_TRUE(host().ui().BoundsOf(play, settled));
    EXPECT_GE(width(settled), width(atRest) * 0.999f);
    EXPECT_LT(width(settled), width(swollen));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenPictureTest, ::testing::ValuesIn(SCREENS),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace frontend_test

namespace frontend_test {
namespace {

// The first run's hint is drawn near the bottom while the run waits for its first tap, and is gone
// from the picture once the player has tapped.
TEST_F(ScreenPictureTest, TheFirstRunsTapHintIsDrawnUntilTheFirstTap) {
    std::ostringstream out;
    auto run = [&](const char* text) {
        std::istringstream script(text);
        app::RunScript(*session, script, out, 1.0f / 60.0f);
    };
    run("frames 2\npress PlayButton\nframes 30\n");
    engine::GameObject& caption = Visible("TapHintText");
    const engine::Color white = caption.GetComponent<engine::Text>()->color;
    Picture shown = Draw(session->world());
    std::array<engine::Vector2, 4> q;
    ASSERT_TRUE(host().ui().BoundsOf(caption, q));
    // Clear of the power-up tray (it must not hide the slots it sits beside).
    std::array<engine::Vector2, 4> slot;
    ASSERT_TRUE(host().ui().BoundsOf(Visible("MagnetLock"), slot));
    EXPECT_GT(q[0].y, slot[2].y);
    const float withHint = ShareOf(shown, q, white);
    EXPECT_GT(withHint, 0.02f);
    run("tap\nframes 20\n");
    Picture tapped = Draw(session->world());
    EXPECT_LT(ShareOf(tapped, q, white), withHint / 4);
}

}  // namespace
}  // namespace frontend_test
