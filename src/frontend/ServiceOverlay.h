#pragma once
// Draws the desktop services' banner and dialogs (advertisements, alerts, the rating prompt, the
// leaderboard table, notices) over the game, and takes the presses meant for them: while a dialog
// is open no press reaches the game, and a press on the banner is never a tap.
#if !defined(__EMSCRIPTEN__)
#include <SDL.h>
#endif

#include <vector>

#include "engine/Math.h"
#include "frontend/Font.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/UiLayout.h"
#include "platform/desktop/DesktopRuntime.h"

namespace frontend {

class ServiceOverlay {
public:
    // Either may be null (plain rectangles, no texts).
    ServiceOverlay(const SpriteAtlas* sprites, const Font* font) : sprites_(sprites), font_(font) {}

    // Lays out what the runtime shows now for a screen of width x height pixels.
    void Build(const platform::DesktopRuntime& runtime, int width, int height);
    // The edges the banner, the titles and the buttons keep clear of (backgrounds still fill the
    // screen), as the game's UI does.
    void SetSafeArea(SafeArea insets) { safeArea_ = insets; }
    const std::vector<UiQuad>& quads() const { return quads_; }

    // Takes an input event when it is meant for the overlay (as laid out by the last Build);
    // true when the game must not see it.
#if !defined(__EMSCRIPTEN__)
    bool Handle(const SDL_Event& event, platform::DesktopRuntime& runtime, int drawableWidth,
                int drawableHeight, float pixelRatio);
#endif
    // The same for a press and a release at a screen pixel (y up), and for the Enter key.
    bool Press(engine::Vector2 at, const platform::DesktopRuntime& runtime);
    bool Release(engine::Vector2 at, platform::DesktopRuntime& runtime);
    bool Enter(platform::DesktopRuntime& runtime);
    // The dialog button at a screen point (y up), or -1.
    int ButtonAt(engine::Vector2 at) const;
    // Whether a screen point is on the banner.
    bool OnBanner(engine::Vector2 at) const;

private:
    struct Box {
        UiRect rect;  // screen pixels, y up
        int button;
    };
    void Rect(UiRect canvas, engine::Color color, bool rounded);
    void Label(const std::string& text, float size, UiRect canvas, engine::Color color,
               engine::Text::Align align = engine::Text::Align::Center);
    void Banner(platform::BannerPosition where, const std::string& text);
    void FullScreenAd(const platform::Dialog& d);
    void Panel(const platform::Dialog& d);
    void Buttons(const platform::Dialog& d, float y, float width);
    UiRect ToScreen(UiRect canvas) const;

    const SpriteAtlas* sprites_;
    const Font* font_;
    std::vector<UiQuad> quads_;
    std::vector<GlyphBox> glyphs_;
    std::vector<Box> buttons_;
    UiRect banner_{};
    bool bannerShown_ = false;
    bool dialogOpen_ = false;
    Affine2 toScreen_;
    float halfWidth_ = 540, halfHeight_ = 960;  // the screen in canvas units
    SafeArea safeArea_;
    UiRect screen_;  // the whole screen in canvas units (backgrounds)
    int pressed_ = -1;
    bool pointerDown_ = false;
};

}  // namespace frontend
