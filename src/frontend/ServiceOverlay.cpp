/*
 * Turns the runtime's banner and its topmost dialog into coloured quads, and decides which pointer
 * and key events they swallow. Build comes first: it derives the transform from canvas units to
 * pixels, draws back to front, and records the pixel rectangles of the banner and of the buttons
 * that can be chosen. Press and Release test points against those recorded rectangles, so they
 * answer for the last layout, not for changes made since. A pointer choice is made on release,
 * through the runtime's dialogs.
 */
#include "frontend/ServiceOverlay.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

using engine::Color;
using platform::BannerPosition;
using platform::Dialog;

// These sizes are in canvas units; toScreen_ scales them to pixels.
constexpr float BANNER_HEIGHT = 150, BANNER_CORNER_WIDTH = 720;
constexpr float PANEL_WIDTH = 920, BUTTON_HEIGHT = 130, ROW_HEIGHT = 62;

Color Rgb(int hex, float a = 1) {
    return {static_cast<float>((hex >> 16) & 255) / 255, static_cast<float>((hex >> 8) & 255) / 255,
            static_cast<float>(hex & 255) / 255, a};
}

// Rounds up, so 4.2 reads "5" and the last fraction of a second still reads "1"; zero appears only
// once the time is up.
std::string Seconds(float s) {
    return std::to_string(static_cast<int>(std::ceil(s)));
}

}  // namespace

// Two corners are enough because toScreen_ scales evenly and shifts but never rotates, so x0 <= x1
// and y0 <= y1 survive the mapping.
UiRect ServiceOverlay::ToScreen(UiRect c) const {
    engine::Vector2 a = toScreen_.Apply({c.x0, c.y0}), b = toScreen_.Apply({c.x1, c.y1});
    return {a.x, a.y, b.x, b.y};
}

// Without an atlas, a rounded rectangle falls through to the plain quad with a default uv.
void ServiceOverlay::Rect(UiRect r, Color color, bool rounded) {
    SpriteRect uv = sprites_ ? sprites_->Find(rounded ? "rounded" : "") : SpriteRect{};
    if (rounded && sprites_) {
        AppendPanel(quads_, uv, r, color, toScreen_);
        return;
    }
    AppendSprite(quads_, uv, r, color, toScreen_);
}

// glyphs_ is scratch space emptied for each text; what lasts is the quads appended to quads_. With
// no font or an empty text nothing is drawn, so callers may pass an empty string for "no label".
void ServiceOverlay::Label(const std::string& text, float size, UiRect r, Color color,
                           engine::Text::Align align) {
    if (!font_ || text.empty()) return;
    glyphs_.clear();
    LayoutText(*font_, text, size, r, align, glyphs_);
    AppendGlyphs(quads_, glyphs_, color, toScreen_);
}

// Quads are drawn in the order they are appended, so the banner goes first and a panel's dimming
// covers it. Width and height must be positive, since the scale they give is a divisor below.
void ServiceOverlay::Build(const platform::DesktopRuntime& runtime, int width, int height) {
    quads_.clear();
    buttons_.clear();
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Laid out in the safe area as the game's UI is (insets cut to a quarter a side at most).
    float left = std::clamp(safeArea_.left, 0.0f, w * 0.25f),
          right = std::clamp(safeArea_.right, 0.0f, w * 0.25f);
    float upper = std::clamp(safeArea_.top, 0.0f, h * 0.25f),
          bottom = std::clamp(safeArea_.bottom, 0.0f, h * 0.25f);
    // The cuts above leave at least half of each side: with w = 1000, a left inset of 300 counts
    // as 250.
    float sw = w - left - right, sh = h - upper - bottom;
    // The smaller ratio makes the whole canvas fit the safe area. The other axis then gets more
    // room than the canvas has, which halfWidth_ and halfHeight_ report.
    float scale = std::min(sw / CANVAS_WIDTH, sh / CANVAS_HEIGHT);
    float cx = left + sw * 0.5f, cy = bottom + sh * 0.5f;
    // Scale first, then shift: canvas (0, 0) lands on the centre of the safe area, with y up.
    toScreen_ = Affine2::Translate(cx, cy) * Affine2::Scale(scale, scale);
    halfWidth_ = sw * 0.5f / scale;
    halfHeight_ = sh * 0.5f / scale;
    // The inverse of toScreen_ applied to pixel 0 and to the far edges, so backgrounds can reach
    // beneath the insets.
    screen_ = {-cx / scale, -cy / scale, (w - cx) / scale, (h - cy) / scale};
    const Dialog* top = runtime.dialogs.Top();
    dialogOpen_ = top != nullptr;
    bool fullScreenAd = top && (top->kind == "interstitial" || top->kind == "rewarded");
    // A full-screen advertisement hides the banner. banner_ then keeps its old rectangle, which is
    // why OnBanner checks this flag first.
    bannerShown_ = runtime.banner.has_value() && !fullScreenAd;
    if (bannerShown_) Banner(*runtime.banner, runtime.options.houseAds.bannerText);
    if (!top) return;
    if (fullScreenAd)
        FullScreenAd(*top);
    else
        Panel(*top);
}

// The top and bottom banners span the safe width, the corner ones a fixed 720. With halfWidth_ at
// 540, a right-hand corner banner starts at 540 - 720 = -180.
void ServiceOverlay::Banner(BannerPosition where, const std::string& text) {
    bool topSide =
        where == BannerPosition::Top || where == BannerPosition::TopLeft || where == BannerPosition::TopRight;
    float width = (where == BannerPosition::Top || where == BannerPosition::Bottom) ? 2 * halfWidth_
                                                                                    : BANNER_CORNER_WIDTH;
    float x0 = -halfWidth_;
    if (where == BannerPosition::TopRight || where == BannerPosition::BottomRight) x0 = halfWidth_ - width;
    float y0 = topSide ? halfHeight_ - BANNER_HEIGHT : -halfHeight_;
    UiRect r{x0, y0, x0 + width, y0 + BANNER_HEIGHT};
    // Kept in pixels because OnBanner compares it with pointer positions.
    banner_ = ToScreen(r);
    Rect(r, Rgb(0x1E2A38, 0.96f), false);
    Rect({r.x0, r.y1 - 6, r.x1, r.y1}, Rgb(0xF5C242), false);
    Rect({r.x0 + 24, r.y0 + 40, r.x0 + 114, r.y1 - 40}, Rgb(0xF5C242), true);
    Label("AD", 44, {r.x0 + 24, r.y0 + 40, r.x0 + 114, r.y1 - 40}, Rgb(0x1E2A38));
    Label(text, 38, {r.x0 + 140, r.y0, r.x1 - 24, r.y1}, Rgb(0xFFFFFF), engine::Text::Align::Left);
}

// The background uses screen_ and fills everything, while the heading and the buttons hang from
// halfWidth_ and halfHeight_ and so stay inside the safe area.
void ServiceOverlay::FullScreenAd(const Dialog& d) {
    // One smooth fall of colour from the deep top to the bright bottom, in bands too fine to see.
    constexpr int BANDS = 64;
    const engine::Color topColor = Rgb(0x153A6B), bottomColor = Rgb(0x2F7FE0);
    for (int i = 0; i < BANDS; ++i) {
        // Each band takes the colour at its middle: the first has f = 1/128, the last 127/128.
        float f0 = static_cast<float>(i) / BANDS, f1 = static_cast<float>(i + 1) / BANDS,
              f = (f0 + f1) * 0.5f;
        float y1 = screen_.y1 - (screen_.y1 - screen_.y0) * f0,
              y0 = screen_.y1 - (screen_.y1 - screen_.y0) * f1;
        // Each band reaches a little under the next, so no seam between them lets the game show through.
        Rect({screen_.x0, y0 - 2, screen_.x1, y1},
             {topColor.r + (bottomColor.r - topColor.r) * f, topColor.g + (bottomColor.g - topColor.g) * f,
              topColor.b + (bottomColor.b - topColor.b) * f, 1},
             false);
    }
    Label("ADVERTISEMENT", 40, {-halfWidth_ + 40, halfHeight_ - 120, 0, halfHeight_ - 40}, Rgb(0xF5C242),
          engine::Text::Align::Left);
    Label(d.title, 130, {-500, 300, 500, 560}, Rgb(0xFFFFFF));
    Label(d.message, 56, {-470, 20, 470, 300}, Rgb(0xDDE8FF));
    bool rewarded = d.kind == "rewarded";
    std::string clock;
    if (rewarded) {
        clock = d.countdown > 0 ? "Reward in " + Seconds(d.countdown) + " s" : "Reward earned!";
        // How far the advertisement has run.
        UiRect bar{-420, -200, 420, -160};
        // With 12 of 30 seconds left, done is 1 - 0.4 = 0.6 and fills 504 of the bar's 840 units.
        // A zero duration counts as finished and avoids the division.
        float done = d.duration > 0 ? std::clamp(1 - d.countdown / d.duration, 0.0f, 1.0f) : 1;
        Rect(bar, Rgb(0x0B1F3A), true);
        // At 0.05 the fill is 42 units wide, about the bar's height of 40; anything narrower
        // leaves no room for its rounded ends.
        if (done > 0.05f)
            Rect({bar.x0, bar.y0, bar.x0 + (bar.x1 - bar.x0) * done, bar.y1}, Rgb(0xF5C242), true);
    } else {
        clock = d.countdown > 0 ? "You can close it in " + Seconds(d.countdown) : "";
    }
    Label(clock, 60, {-470, -140, 470, -40}, Rgb(0xFFFFFF));
    Buttons(d, -halfHeight_ + 220, 460);
}

// Lays out downwards from the top edge, with y as the running cursor, while the buttons are placed
// from the bottom edge. The height must therefore count the same steps as the code below.
void ServiceOverlay::Panel(const Dialog& d) {
    Rect(screen_, Color{0, 0, 0, 0.62f}, false);
    float rows = static_cast<float>(d.rows.size());
    // With a message and 3 rows this is 420 + 110 + 186 = 716. The cursor uses 40 + 120 + 110 +
    // 186 = 456 and the buttons end 180 above the bottom, which leaves a gap of 80.
    float height = 420 + (d.message.empty() ? 0 : 110) + rows * ROW_HEIGHT;
    UiRect r{-PANEL_WIDTH / 2, -height / 2, PANEL_WIDTH / 2, height / 2};
    Rect({r.x0, r.y0 - 12, r.x1, r.y1 - 12}, Rgb(0x9AA6B2), true);  // the panel's edge, for depth
    Rect(r, Rgb(0xF7F7F2), true);
    float y = r.y1 - 40;
    Label(d.title, 72, {r.x0 + 40, y - 110, r.x1 - 40, y}, Rgb(0x263238));
    y -= 120;
    if (!d.message.empty()) {
        Label(d.message, 42, {r.x0 + 50, y - 100, r.x1 - 50, y}, Rgb(0x455A64));
        y -= 110;
    }
    bool table = d.kind == "leaderboard";
    for (size_t i = 0; i < d.rows.size(); ++i) {
        UiRect row{r.x0 + 50, y - ROW_HEIGHT, r.x1 - 50, y};
        // Only the leaderboard gets banded rows, larger text and a highlighted first row.
        if (table && i % 2 == 0) Rect(row, Rgb(0xE3E9EE), true);
        Label(d.rows[i], table ? 44 : 32, {row.x0 + 24, row.y0, row.x1 - 24, row.y1},
              table && i == 0 ? Rgb(0xD35400) : Rgb(0x263238), engine::Text::Align::Left);
        y -= ROW_HEIGHT;
    }
    // Two buttons of 390 and the gap take 820 of the panel's 920 units.
    Buttons(d, r.y0 + 50, d.buttons.size() > 1 ? 390 : 460);
}

// Slots are centred over all the dialog's buttons, and one that cannot be chosen yet leaves its
// slot empty, so the others do not move when it appears. Two of width 390 start at -410 and 20.
void ServiceOverlay::Buttons(const Dialog& d, float y, float width) {
    float n = static_cast<float>(d.buttons.size());
    float gap = 40, total = n * width + (n - 1) * gap;
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        int index = static_cast<int>(i);
        if (!d.Available(index)) continue;
        float x0 = -total / 2 + static_cast<float>(i) * (width + gap);
        UiRect r{x0, y, x0 + width, y + BUTTON_HEIGHT};
        bool first = i == 0;
        Rect({r.x0, r.y0 - 10, r.x1, r.y1 - 10}, first ? Rgb(0x1E8E3E) : Rgb(0x78838C), true);
        Rect(r, first ? Rgb(0x34C759) : Rgb(0xA7B1BA), true);
        Label(d.buttons[i], 52, r, Rgb(0xFFFFFF));
        // Stores the dialog's own index, which can differ from the position in buttons_ when a
        // button was skipped.
        buttons_.push_back({ToScreen(r), index});
    }
}

int ServiceOverlay::ButtonAt(engine::Vector2 at) const {
    for (const Box& b : buttons_)
        if (at.x >= b.rect.x0 && at.x <= b.rect.x1 && at.y >= b.rect.y0 && at.y <= b.rect.y1) return b.button;
    return -1;
}

bool ServiceOverlay::OnBanner(engine::Vector2 at) const {
    return bannerShown_ && at.x >= banner_.x0 && at.x <= banner_.x1 && at.y >= banner_.y0 &&
           at.y <= banner_.y1;
}

// With a dialog open each press is taken, even off the buttons, where pressed_ becomes -1. A press
// on the bare banner is taken without setting pointerDown_.
bool ServiceOverlay::Press(engine::Vector2 at, const platform::DesktopRuntime& runtime) {
    if (runtime.dialogs.Empty()) return OnBanner(at);
    pointerDown_ = true;
    pressed_ = ButtonAt(at);
    return true;
}

// Chooses only when the pointer comes up over the button it went down on, so sliding off cancels.
// The release after a press taken by a dialog is taken too, even if that dialog has closed
// meanwhile; otherwise the game would see a release without its press.
bool ServiceOverlay::Release(engine::Vector2 at, platform::DesktopRuntime& runtime) {
    bool open = !runtime.dialogs.Empty();
    if (!pointerDown_) return open;
    pointerDown_ = false;
    if (open && pressed_ >= 0 && ButtonAt(at) == pressed_) runtime.dialogs.Choose(pressed_);
    pressed_ = -1;
    return true;
}

bool ServiceOverlay::Enter(platform::DesktopRuntime& runtime) {
    if (runtime.dialogs.Empty()) return false;
    // Enter takes the first button that can be chosen.
    const platform::Dialog* top = runtime.dialogs.Top();
    for (int i = 0; top && i < static_cast<int>(top->buttons.size()); ++i)
        if (top->Available(i)) {
            runtime.dialogs.Choose(i);
            // Stops at once, since Choose may change the dialogs and top is not to be read after
            // it.
            break;
        }
    return true;
}

#if !defined(__EMSCRIPTEN__)
bool ServiceOverlay::Handle(const SDL_Event& e, platform::DesktopRuntime& runtime, int w, int h,
                            float ratio) {
    // Mouse positions count from the top in window units: with ratio 2 and h = 1920, y = 100
    // becomes 1920 - 200 = 1720.
    auto mouse = [&](int x, int y) {
        return engine::Vector2{static_cast<float>(x) * ratio,
                               static_cast<float>(h) - static_cast<float>(y) * ratio};
    };
    // SDL gives finger positions as shares of the window from 0 to 1, so these need the drawable
    // size and no ratio.
    auto finger = [&](float x, float y) {
        return engine::Vector2{x * static_cast<float>(w), static_cast<float>(h) * (1 - y)};
    };
    bool open = !runtime.dialogs.Empty();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. The finger cases already
            // handle them, and a second pass would press twice.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return open;
            return Press(mouse(e.button.x, e.button.y), runtime);
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return open;
            return Release(mouse(e.button.x, e.button.y), runtime);
        case SDL_FINGERDOWN:
            return Press(finger(e.tfinger.x, e.tfinger.y), runtime);
        case SDL_FINGERUP:
            return Release(finger(e.tfinger.x, e.tfinger.y), runtime);
        case SDL_KEYDOWN:
            if (!open) return false;
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Enter(runtime);
            // The back key still reaches the game.
            return e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK;
        default:
            return false;
    }
}
#endif

}  // namespace frontend
