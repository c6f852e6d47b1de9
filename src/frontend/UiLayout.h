#pragma once
// Lays out the scene's UI for one frame and answers which button a pointer is over.
//
// The canvas is the 1080x1920 reference, scaled by one factor so that it fits the screen's safe
// area (the screen less the insets of a notch, rounded corners or a gesture bar; the longer way gets
// extra room) and centred in it; elements anchored to an edge follow that edge of the safe area. Each
// switched-on RectTransform is placed in its parent's rect (the top-level ones in the canvas) by its anchors,
// size, pivot and anchored position, then scaled (its localScale times its object's local scale) and turned
// (its object's local z rotation) about its pivot, with its animator's pose on top. Top-level rects are drawn
// in the order they were switched on, children after their parent in child order; an Image before a Text on
// the same object. A press goes to the topmost image, text or button under it, and to the button on that
// object or the nearest one above it (as a label inside a button clicks it).
// Panels with a transition grow in when switched on and are drawn a moment more, shrinking and
// fading, once switched off (on top, answering no presses); a held button sinks. All of that is
// picture only: presses are answered where the elements stand at rest, so a press during a
// panel's coming lands on the button it is over once settled. Counters roll (CountUp).
#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "frontend/CountUp.h"
#include "frontend/Font.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/TextLayout.h"

namespace frontend {

constexpr float CANVAS_WIDTH = 1080, CANVAS_HEIGHT = 1920;

// Edges of the screen the UI keeps clear of, in pixels.
struct SafeArea {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Insets given at the 1080-wide reference (data), in pixels of a screen of width x height: they grow
// with the screen's shorter side, as a notch is the same share of a phone at any resolution.
SafeArea SafeAreaForScreen(SafeArea reference, int width, int height);

// One textured quad in screen pixels (y up from the bottom-left), corners counter-clockwise from
// the bottom-left; colours are straight (not premultiplied).
struct UiQuad {
    std::array<engine::Vector2, 4> corners;
    float u0, v0, u1, v1;  // v0 at the top edge
    engine::Color color;
    bool glyph;  // samples the font atlas (else the sprite atlas)
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // The image of a point; l * r maps by r first; the three makers map about the origin.
    engine::Vector2 Apply(engine::Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    friend Affine2 operator*(const Affine2& l, const Affine2& r);
    static Affine2 Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 Scale(float x, float y) { return {x, 0, 0, y, 0, 0}; }
    static Affine2 Rotate(float degrees);
};

// Appends one quad of sprite uv over rect r, mapped by m.
void AppendSprite(std::vector<UiQuad>& quads, SpriteRect uv, UiRect r, engine::Color color, const Affine2& m);
// Appends a quad of the font atlas for each laid-out glyph, moved by offset and mapped by m.
void AppendGlyphs(std::vector<UiQuad>& quads, const std::vector<GlyphBox>& glyphs, engine::Color color,
                  const Affine2& m, engine::Vector2 offset = {});
// Appends a rounded panel of sprite uv over rect r (mapped by m) whose corners keep their roundness.
void AppendPanel(std::vector<UiQuad>& quads, SpriteRect uv, UiRect r, engine::Color color, const Affine2& m);

// The rect a RectTransform takes in its parent's rect, before its scale and turn.
UiRect PlaceRect(const engine::RectTransform& rt, UiRect parent);

// A laid-out element that answers presses: its screen-pixel corners at rest, and its object.
struct UiTarget {
    std::array<engine::Vector2, 4> corners;
    engine::Ref<engine::GameObject> object;
};

class UiLayout {
public:
    // Either may be null: then sprites draw as plain rectangles, or texts are left out.
    UiLayout(const SpriteAtlas* sprites, const Font* font) : sprites_(sprites), font_(font) {}

    // Lays out every switched-on UI element for a screen of width x height pixels.
    void Build(int width, int height);
    // The least width and height, in canvas units, of the place that answers a button's presses: a
    // smaller button answers over that much round its middle (a fingertip is larger than a BUY bar).
    void SetMinTouchSize(float canvasUnits) { minTouch_ = canvasUnits; }
    // The insets the next Build keeps clear of (none unless set).
    void SetSafeArea(SafeArea insets) { safeArea_ = insets; }
    // The safe area of the last Build, in screen pixels (y up).
    UiRect safeRect() const { return safeRect_; }
    // The button held down now (or null): it is drawn a little smaller, as a pressed key sinks, while
    // the place that answers presses keeps its full size.
    void SetHeld(engine::Button* button) { held_ = button; }
    static constexpr float HELD_SCALE = 0.94f;
    // How far a rounded button's face stands above its edge, in canvas units (at most).
    static constexpr float BUTTON_DEPTH = 14;

    // What to draw, in order.
    const std::vector<UiQuad>& quads() const { return quads_; }
    // Canvas units to pixels.
    float scale() const { return scale_; }
    // The screen pixels of a canvas point (canvas origin at the centre, y up).
    engine::Vector2 CanvasToScreen(engine::Vector2 p) const { return toScreen_.Apply(p); }

    // The button a press at a screen point goes to, when it is there, visible and interactable.
    engine::Button* ButtonAt(engine::Vector2 screenPoint) const;
    // Where a UI object was laid out last (screen-pixel corners), if it was.
    bool BoundsOf(const engine::GameObject& object, std::array<engine::Vector2, 4>& corners) const;
    // Every visible image, text and button of the last Build, in drawing order.
    const std::vector<UiTarget>& targets() const { return targets_; }

private:
    using Target = UiTarget;
    // A panel with a transition seen on screen: where it stood, to draw it going once switched off.
    struct Tracked {
        engine::Ref<engine::RectTransform> rect;
        UiRect parent;
        Affine2 parentToCanvas;
        bool seen = false;  // in this frame's layout
    };
    static constexpr size_t MOST_TRACKED = 32;
    // drawn: the parent's placement as drawn (with its motion); rest: as it answers presses.
    void Visit(const engine::RectTransform& rt, UiRect parent, const Affine2& drawn, const Affine2& rest);
    void Track(const engine::RectTransform& rt, UiRect parent, const Affine2& parentToCanvas);
    void DrawGoingPanels();
    bool Shown(const engine::GameObject& go) const;
    bool Shown(const engine::Component& c) const;
    bool InsideGoingPanel(const engine::RectTransform& rt) const;
    void AddImage(const engine::Image& image, UiRect rect, const Affine2& toScreen, bool onButton, bool held);
    void AddRaisedButton(SpriteRect uv, UiRect rect, engine::Color color, const Affine2& toScreen, bool held);
    void AddSprite(SpriteRect uv, UiRect rect, engine::Color color, const Affine2& toScreen);
    void AddPanel(SpriteRect uv, UiRect rect, engine::Color color, const Affine2& toScreen);
    void AddText(const engine::Text& text, UiRect rect, const Affine2& toScreen);

    const SpriteAtlas* sprites_;
    const Font* font_;
    engine::Ref<engine::Button> held_;
    float scale_ = 1;
    SafeArea safeArea_;
    float minTouch_ = 0;
    UiRect safeRect_;
    UiRect safeCanvas_, screenCanvas_;  // the safe area and the whole screen, in canvas units
    Affine2 toScreen_;
    std::vector<UiQuad> quads_;
    std::vector<Target> targets_;
    std::vector<GlyphBox> glyphs_;
    std::array<Tracked, MOST_TRACKED> tracked_{};
    bool going_ = false;                             // laying out a panel on its way out
    const engine::GameObject* goingRoot_ = nullptr;  // that panel, switched off itself
    double now_ = 0;
    CountUp countUp_;
};

}  // namespace frontend
