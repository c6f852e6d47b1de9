// Every screen of the game laid out (not drawn) at phone, tall-phone and landscape window sizes,
// with and without a notch and a gesture bar: what is on screen lies inside the safe area, texts fit
// their boxes, buttons keep a fingertip's size, no two buttons overlap, and a press at a button's
// middle reaches that button (nothing drawn over it swallows the press).
#include <gtest/gtest.h>

#include <sstream>

#include "app/Script.h"
#include "app/Session.h"
#include "engine/Ui.h"
#include "frontend/Font.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/TextLayout.h"
#include "frontend/UiLayout.h"

namespace frontend_test {
namespace {

struct ScreenCase {
    const char* name;
    const char* script;  // from the freshly loaded scene to the screen
};

const ScreenCase SCREENS[] = {
    {"Start", "frames 2\n"},
    {"Run", "frames 2\npress PlayButton\nframes 60\n"},
    {"GameOver", "frames 2\npress PlayButton\nframes 30\ndie\nframes 60\n"},
    {"NotEnoughDiamonds",
     "frames 2\npress PlayButton\nframes 30\ndie\nframes 60\npress ContinueDiamondButton\nframes 2\n"},
    {"Continue",
     "store OMBREL_DIAMONDS int 10\nframes 2\npress PlayButton\nframes 30\ndie\nframes 60\n"
     "press ContinueDiamondButton\nframes 30\n"},
    {"LevelUp", "frames 2\npress PlayButton\nsteer 6000\n"},
    {"Settings", "frames 2\npress SettingsButton\nframes 2\n"},
    {"Customize", "frames 2\npress CustomizeButton\nframes 2\n"},
    {"PrizeMachine", "store OMBREL_KEYS int 3\nframes 2\npress PrizeButton\nframes 2\n"},
    {"DailyReward", "frames 2\npress DailyRewardButton\nframes 300\n"},
    {"ItemProgress", "frames 2\npress ItemProgressButton\nframes 2\n"},
    {"Share", "frames 2\npress ShareMenuButton\nframes 60\n"},
};

struct WindowCase {
    int width, height;
    frontend::SafeArea insets;
};

const WindowCase WINDOWS[] = {
    {540, 960, {}},
    {1080, 1920, {}},
    {1080, 2400, {}},
    {1080, 2400, {0, 110, 0, 60}},  // a notch above, a gesture bar below
    {720, 1600, {0, 80, 0, 40}},
    {1920, 1080, {}},
    {960, 540, {}},
    {2400, 1080, {110, 0, 110, 50}},  // held sideways: the notch on the left
};

const char* SizeName(const WindowCase& w) {
    static std::string name;
    std::ostringstream s;
    s << w.width << "x" << w.height << " insets " << w.insets.left << "," << w.insets.top << ","
      << w.insets.right << "," << w.insets.bottom;
    name = s.str();
    return name.c_str();
}

struct Box {
    float x0, y0, x1, y1;
};

Box BoundsOf(const std::array<engine::Vector2, 4>& q) {
    Box b{q[0].x, q[0].y, q[0].x, q[0].y};
    for (engine::Vector2 p : q) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

const frontend::Font& TheFont() {
    static const frontend::Font font = frontend::Font::LoadDefault();
    return font;
}

const frontend::SpriteAtlas& TheSprites() {
    static const frontend::SpriteAtlas sprites = frontend::SpriteAtlas::Build();
    return sprites;
}

// Rays behind a prize are light, not a part: they may run off the screen.
bool IsDecoration(const engine::GameObject& go) {
    const auto* image = go.GetComponent<engine::Image>();
    return image && !go.GetComponent<engine::Button>() && !go.GetComponent<engine::Text>() &&
           frontend::SpriteAtlas::Resolve(image->sprite) == "sunburst";
}

bool IsUnder(const engine::GameObject& go, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Whether something drawn later, and not a part of the button, covers all of it.
bool HiddenBehind(const std::vector<frontend::UiTarget>& targets, size_t i, Box b) {
    const engine::GameObject& button = *targets[i].object.Get();
    for (size_t j = i + 1; j < targets.size(); ++j) {
        const engine::GameObject* cover = targets[j].object.Get();
        if (!cover || IsUnder(*cover, button) || !cover->GetComponent<engine::Image>()) continue;
        Box c = BoundsOf(targets[j].corners);
        if (c.x0 <= b.x0 + 0.5f && c.y0 <= b.y0 + 0.5f && c.x1 >= b.x1 - 0.5f && c.y1 >= b.y1 - 0.5f)
            return true;
    }
    return false;
}

class LayoutGeometryTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutGeometryTest, HoldsAtEveryWindowSize) {
    const ScreenCase& screen = GetParam();
    app::Options options;
    options.headless = true;
    options.memoryStore = true;
    options.seed = 1;
    options.now = "2026-12-24T10:00:00Z";
    app::Session session(options);
    std::ostringstream out;
    std::istringstream script(screen.script);
    app::RunScript(session, script, out, 1.0f / 60.0f);
    const float minTouch = session.tuning().screens.minTouchSize;
    const frontend::Font& font = TheFont();

    frontend::UiLayout layout(&TheSprites(), &font);
    layout.SetMinTouchSize(minTouch);
    for (const WindowCase& window : WINDOWS) {
        layout.SetSafeArea(window.insets);
        layout.Build(window.width, window.height);
        const frontend::UiRect safe = layout.safeRect();
        const std::string where = std::string(screen.name) + " at " + SizeName(window);
        std::vector<std::pair<const engine::GameObject*, Box>> buttons;
        const std::vector<frontend::UiTarget>& targets = layout.targets();
        for (size_t i = 0; i < targets.size(); ++i) {
            const frontend::UiTarget& t = targets[i];
            const engine::GameObject* go = t.object.Get();
            ASSERT_NE(go, nullptr);
            Box b = BoundsOf(t.corners);
            if (!IsDecoration(*go)) {
                EXPECT_TRUE(b.x0 >= safe.x0 - 1 && b.y0 >= safe.y0 - 1 && b.x1 <= safe.x1 + 1 &&
                            b.y1 <= safe.y1 + 1)
                    << go->name << " leaves the safe area: " << where << " (" << b.x0 << "," << b.y0 << " - "
                    << b.x1 << "," << b.y1 << ")";
            }
            if (const auto* text = go->GetComponent<engine::Text>(); text && text->isActiveAndEnabled()) {
                // In the element's own units, before any scale: each line and the block fit the box.
                const auto* rt = go->GetComponent<engine::RectTransform>();
                const float size = static_cast<float>(text->fontSize), k = size / frontend::Font::BAKED_EM;
                std::vector<frontend::TextLine> lines = frontend::BreakLines(
                    font, frontend::DecodeUtf8(text->text), size, rt->sizeDelta.x,
                    text->style == engine::Text::Style::Number ? frontend::Digits::Tabular
                                                               : frontend::Digits::Proportional);
                for (const frontend::TextLine& line : lines)
                    EXPECT_LE(line.width, rt->sizeDelta.x + 0.5f)
                        << go->name << " \"" << text->text << "\" " << where;
                float block =
                    (font.ascent() - font.descent()) * k + (font.ascent() - font.descent() + font.lineGap()) *
                                                               k * static_cast<float>(lines.size() - 1);
                EXPECT_LE(block, rt->sizeDelta.y * 1.1f) << go->name << " \"" << text->text << "\" " << where;
            }
            const auto* button = go->GetComponent<engine::Button>();
            if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
            if (HiddenBehind(targets, i, b)) continue;  // under an open panel or a padlock: not in play
            EXPECT_GE(b.x1 - b.x0, minTouch * layout.scale() - 0.5f)
                << go->name << " is too narrow: " << where;
            EXPECT_GE(b.y1 - b.y0, minTouch * layout.scale() - 0.5f) << go->name << " is too low: " << where;
            engine::Vector2 middle{(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f};
            EXPECT_EQ(layout.ButtonAt(middle), button)
                << "a press at the middle of " << go->name << " misses it: " << where;
            for (auto& [other, ob] : buttons) {
                float w = std::min(b.x1, ob.x1) - std::max(b.x0, ob.x0),
                      h = std::min(b.y1, ob.y1) - std::max(b.y0, ob.y0);
                EXPECT_FALSE(w > 0.5f && h > 0.5f)
                    << go->name << " overlaps " << other->name << ": " << where;
            }
            buttons.emplace_back(go, b);
        }
        // Every screen but the run itself offers something to press (the script reached it).
        if (std::string(screen.name) != "Run") {
            EXPECT_FALSE(buttons.empty()) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutGeometryTest, ::testing::ValuesIn(SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frontend_test
