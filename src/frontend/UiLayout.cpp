/*
 * Turns the tree of RectTransforms into a flat list of quads to draw and a list of targets that
 * answer presses. Build fits the canvas to the screen, visits each root and its children, then
 * draws the panels that are on their way out. Visit carries two maps down the tree, one for the
 * picture and one for presses, so that motion can change the first and leave the second. Rects
 * stay in unscaled canvas coordinates; scale and turn live in the maps alone. ButtonAt and
 * BoundsOf read the targets left by the last Build.
 */
#include "frontend/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Time.h"
#include "frontend/AnimatorLook.h"
#include "frontend/NumberStyle.h"
#include "frontend/PanelTransition.h"

namespace frontend {

// The linear part of l acts on r's shift too, and l's own shift is added last; swapping the
// operands gives a different map.
Affine2 operator*(const Affine2& l, const Affine2& r) {
    return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,          l.a * r.c + l.c * r.d,
            l.b * r.c + l.d * r.d, l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
}

Affine2 Affine2::Rotate(float degrees) {
    float r = degrees * engine::DEG2RAD, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

// sizeDelta is added to the span between the anchors. In a parent 1000 wide, anchors 0 and 1 with
// sizeDelta -40, pivot 0.5 and no offset give a width of 960, from 20 to 980; with both anchors
// equal, the span is 0 and sizeDelta is the whole size.
UiRect PlaceRect(const engine::RectTransform& rt, UiRect parent) {
    float pw = parent.width(), ph = parent.height();
    float ax0 = parent.x0 + rt.anchorMin.x * pw, ay0 = parent.y0 + rt.anchorMin.y * ph;
    float ax1 = parent.x0 + rt.anchorMax.x * pw, ay1 = parent.y0 + rt.anchorMax.y * ph;
    float w = ax1 - ax0 + rt.sizeDelta.x, h = ay1 - ay0 + rt.sizeDelta.y;
    // The pivot sits at the anchors' point of the same proportion, moved by the anchored position.
    float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y;
    return {px - w * rt.pivot.x, py - h * rt.pivot.y, px + w * (1 - rt.pivot.x), py + h * (1 - rt.pivot.y)};
}

namespace {

bool HasRectAbove(const engine::GameObject& go) {
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<engine::RectTransform>()) return true;
    return false;
}

// A point exactly on an edge gives a cross product of 0, which counts for neither side, so edges
// belong to the quad.
bool Inside(const std::array<engine::Vector2, 4>& q, engine::Vector2 p) {
    // Corners go round one way (either way, if a negative scale mirrored them): p is inside when
    // it lies on the same side of every edge.
    int pos = 0, neg = 0;
    for (size_t i = 0; i < 4; ++i) {
        engine::Vector2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) ++pos;
        if (cross < 0) ++neg;
    }
    return pos == 0 || neg == 0;
}

}  // namespace

SafeArea SafeAreaForScreen(SafeArea reference, int width, int height) {
    // On a 1440 x 3200 screen k is 1440 / 1080, so an inset of 90 becomes 120 pixels. Turning the
    // screen keeps the same k.
    float k = static_cast<float>(std::max(std::min(width, height), 1)) / CANVAS_WIDTH;
    return {reference.left * k, reference.top * k, reference.right * k, reference.bottom * k};
}

void UiLayout::Build(int width, int height) {
    quads_.clear();
    targets_.clear();
    // A side of at least 1 keeps scale_ above zero, as the canvas sizes below are divided by it.
    float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    // Insets that would leave less than half the screen are a mistake: they are cut to a quarter a side.
    auto clampInset = [](float inset, float side) { return std::clamp(inset, 0.0f, side * 0.25f); };
    safeRect_ = {clampInset(safeArea_.left, w), clampInset(safeArea_.bottom, h),
                 w - clampInset(safeArea_.right, w), h - clampInset(safeArea_.top, h)};
    float sw = safeRect_.width(), sh = safeRect_.height();
    // The tighter direction sets the scale and the other gets more canvas: 1080 x 2400 without
    // insets gives scale 1 and a canvas from -1200 to 1200 in height.
    scale_ = std::min(sw / CANVAS_WIDTH, sh / CANVAS_HEIGHT);
    toScreen_ = Affine2::Translate(safeRect_.x0 + sw * 0.5f, safeRect_.y0 + sh * 0.5f) *
                Affine2::Scale(scale_, scale_);
    UiRect canvas{-sw * 0.5f / scale_, -sh * 0.5f / scale_, sw * 0.5f / scale_, sh * 0.5f / scale_};
    safeCanvas_ = canvas;
    float cx = safeRect_.x0 + sw * 0.5f, cy = safeRect_.y0 + sh * 0.5f;
    // Measured from the safe area's centre, so unequal insets make it lopsided: 1080 x 2400 with a
    // top inset of 100 spans -1150 to 1250 in y, while safeCanvas_ ends at 1150.
    screenCanvas_ = {-cx / scale_, -cy / scale_, (w - cx) / scale_, (h - cy) / scale_};

    std::vector<const engine::RectTransform*> roots;
    for (const engine::RectTransform* rt : engine::EnabledSet<engine::RectTransform>::items())
        if (!HasRectAbove(rt->gameObject())) roots.push_back(rt);
    std::sort(roots.begin(), roots.end(),
              [](auto* x, auto* y) { return x->enableSequence() < y->enableSequence(); });
    // The time is read once so that all panels and counters in this layout share one clock.
    now_ = engine::Time::timeAsDouble;
    // The order matters: the marks are cleared, the visits set them again through Track, and
    // DrawGoingPanels takes a panel still unmarked as gone.
    for (Tracked& t : tracked_) t.seen = false;
    for (const engine::RectTransform* rt : roots) Visit(*rt, canvas, Affine2{}, Affine2{});
    DrawGoingPanels();
}

// Shown in this layout: switched on, or, for a panel on its way out, on below that panel.
bool UiLayout::Shown(const engine::GameObject& go) const {
    // Below a switched-off panel activeInHierarchy is false for everything, so each object's own
    // switch is asked instead; the panel's own is off, hence the exception for goingRoot_.
    return going_ ? go.activeSelf() || &go == goingRoot_ : go.activeInHierarchy();
}

bool UiLayout::Shown(const engine::Component& c) const {
    return going_ ? c.enabled() && Shown(c.gameObject()) : c.isActiveAndEnabled();
}

// Checks the ancestors against tracked panels that this layout has not seen. Entries already
// forgotten have a null rect and do not count.
bool UiLayout::InsideGoingPanel(const engine::RectTransform& rt) const {
    for (const engine::Transform* t = rt.transform().parent(); t; t = t->parent())
        for (const Tracked& other : tracked_)
            if (other.rect && !other.seen && &other.rect->gameObject() == &t->gameObject()) return true;
    return false;
}

// Refreshes the panel's place in each layout that shows it, so the last one seen is where it will
// be drawn going. The search runs through all slots before a free one is used, which keeps a panel
// from being held twice.
void UiLayout::Track(const engine::RectTransform& rt, UiRect parent, const Affine2& parentToCanvas) {
    Tracked* free = nullptr;
    for (Tracked& t : tracked_) {
        if (t.rect.Get() == &rt) {
            t = {t.rect, parent, parentToCanvas, true};
            return;
        }
        if (!free && !t.rect) free = &t;
    }
    // More panels at once than kept: the newcomer simply vanishes when switched off.
    if (free)
        *free = {engine::Ref<engine::RectTransform>(const_cast<engine::RectTransform*>(&rt)), parent,
                 parentToCanvas, true};
}

void UiLayout::DrawGoingPanels() {
    // Changes how Visit behaves: visibility follows Shown's other rule, the motion is the going
    // one, and neither targets nor tracking are touched. It must be reset before the next Build.
    going_ = true;
    for (Tracked& t : tracked_) {
        const engine::RectTransform* rt = t.rect.Get();
        if (!rt || t.seen) continue;
        // Gone from the screen: drawn going until its time is up, then forgotten.
        if (rt->isActiveAndEnabled() || now_ - rt->disabledAt() >= PanelGoingSeconds(rt->transitionSeconds)) {
            t.rect = nullptr;
            continue;
        }
        // A panel inside another one on its way out goes with it.
        if (InsideGoingPanel(*rt)) continue;
        goingRoot_ = &rt->gameObject();
        // Both maps start from the parent's remembered place at rest, since the parent itself is
        // not visited here.
        Visit(*rt, t.parent, t.parentToCanvas, t.parentToCanvas);
    }
    goingRoot_ = nullptr;
    going_ = false;
}

// Lays out one element and then its children. The element's quads and target are added before
// those of its children, which puts children on top both in the picture and for presses.
void UiLayout::Visit(const engine::RectTransform& rt, UiRect parent, const Affine2& parentDrawn,
                     const Affine2& parentRest) {
    const engine::GameObject& go = rt.gameObject();
    UiRect rect = PlaceRect(rt, parent);
    float px = rect.x0 + rect.width() * rt.pivot.x, py = rect.y0 + rect.height() * rt.pivot.y;
    engine::Vector3 objectScale = go.transform().localScale();
    float sx = rt.localScale.x * objectScale.x, sy = rt.localScale.y * objectScale.y;
    float turn = go.transform().localEulerAngles().z;
    engine::Vector2 offset{};
    if (const auto* animator = go.GetComponent<engine::Animator>();
        animator && animator->isActiveAndEnabled()) {
        // The pose goes into the local map, so it moves the place that answers presses as well as
        // the picture. Its offset is a share of the rect's height in both directions.
        AnimatorPose pose = PoseOf(*animator);
        sx *= pose.scale;
        sy *= pose.scale;
        turn += pose.turnDegrees;
        offset = {pose.offset.x * rect.height(), pose.offset.y * rect.height()};
    }
    // Read from right to left: the pivot moves to the origin, is scaled, turned, and moved back.
    // Scaling after the turn would skew an element with unequal sx and sy.
    Affine2 local = Affine2::Translate(px + offset.x, py + offset.y) * Affine2::Rotate(turn) *
                    Affine2::Scale(sx, sy) * Affine2::Translate(-px, -py);
    const Affine2 rest = parentRest * local;
    Affine2 drawn = parentDrawn * local;
    // The held button answers presses over all of its place, drawn sunk a little inside it (and
    // what it holds with it).
    Affine2 childRest = rest;
    const auto* button = go.GetComponent<engine::Button>();
    if (button && button == held_.Get()) {
        // Shrinks about the pivot: a button 200 wide is drawn 188 wide. The button's own target
        // uses rest, without the sink, while its children's targets take childRest and sink with
        // them.
        const Affine2 sink = Affine2::Translate(px, py) * Affine2::Scale(HELD_SCALE, HELD_SCALE) *
                             Affine2::Translate(-px, -py);
        drawn = drawn * sink;
        childRest = rest * sink;
    }
    PanelLook motion;
    if (rt.transitionSeconds > 0) {
        if (going_)
            motion = PanelGoing(rt.transitionSeconds, now_ - rt.disabledAt());
        else {
            motion = PanelComing(rt.transitionSeconds, now_ - rt.enabledAt());
            // Tracks the parent's map at rest, not as drawn, so a parent's own motion is not
            // frozen into the place kept for later.
            Track(rt, parent, parentRest);
        }
        // Only drawn takes the motion; as it is handed to the children, the whole panel moves as
        // one piece.
        drawn = drawn * Affine2::Translate(px, py + motion.lift * rect.height()) *
                Affine2::Scale(motion.scale, motion.scale) * Affine2::Translate(-px, -py);
    }
    // Marks where this element's quads begin, so the fade at the end reaches its children's quads
    // too.
    const size_t firstQuad = quads_.size();
    Affine2 toScreen = toScreen_ * drawn;

    const auto* image = go.GetComponent<engine::Image>();
    const auto* text = go.GetComponent<engine::Text>();
    // A backdrop that fills the safe area also covers what lies beside it, under a notch or a
    // gesture bar: the screen is dimmed to its edges (what answers presses stays in the safe area).
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    // Tested against the map at rest, so a backdrop still counts as one while its panel is growing
    // or shrinking.
    bool backdrop = same(rect.x0, safeCanvas_.x0) && same(rect.y0, safeCanvas_.y0) &&
                    same(rect.x1, safeCanvas_.x1) && same(rect.y1, safeCanvas_.y1) && same(rest.a, 1) &&
                    same(rest.d, 1) && same(rest.tx, 0) && same(rest.ty, 0);
    if (image && Shown(*image))
        AddImage(*image, backdrop ? screenCanvas_ : rect, toScreen, button != nullptr,
                 button && button == held_.Get());
    if (text && Shown(*text)) AddText(*text, rect, toScreen);
    // A panel on its way out is only a picture: presses go to what is really there.
    if (!going_ && ((image && Shown(*image)) || (text && Shown(*text)) || (button && Shown(*button)))) {
        const Affine2 m = toScreen_ * rest;
        UiRect hit = rect;
        // The place grows evenly on both sides and never shrinks. With minTouch_ at 120, a bar of
        // 200 x 60 gets 30 more above and below and answers over 200 x 120. This is added before
        // the element's own scale is applied.
        if (button) {
            float growX = std::max(0.0f, minTouch_ - hit.width()) * 0.5f;
            float growY = std::max(0.0f, minTouch_ - hit.height()) * 0.5f;
            hit = {hit.x0 - growX, hit.y0 - growY, hit.x1 + growX, hit.y1 + growY};
        }
        // Pushed in drawing order, which ButtonAt relies on to find the topmost element.
        targets_.push_back({{m.Apply({hit.x0, hit.y0}), m.Apply({hit.x1, hit.y0}), m.Apply({hit.x1, hit.y1}),
                             m.Apply({hit.x0, hit.y1})},
                            engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&go))});
    }
    for (const engine::Transform* child : go.transform().children()) {
        const engine::GameObject& cgo = child->gameObject();
        if (!Shown(cgo)) continue;
        const auto* crt = cgo.GetComponent<engine::RectTransform>();
        if (crt && Shown(*crt)) Visit(*crt, rect, drawn, childRest);
    }
    // Fades multiply when panels are nested: an inner panel at 0.5 inside an outer one at 0.5 ends
    // at 0.25.
    if (motion.alpha < 1)
        for (size_t i = firstQuad; i < quads_.size(); ++i) quads_[i].color.a *= motion.alpha;
}

void UiLayout::AddSprite(SpriteRect uv, UiRect r, engine::Color color, const Affine2& m) {
    AppendSprite(quads_, uv, r, color, m);
}

void AppendSprite(std::vector<UiQuad>& quads, SpriteRect uv, UiRect r, engine::Color color,
                  const Affine2& m) {
    quads.push_back(
        {{m.Apply({r.x0, r.y0}), m.Apply({r.x1, r.y0}), m.Apply({r.x1, r.y1}), m.Apply({r.x0, r.y1})},
         uv.u0,
         uv.v0,
         uv.u1,
         uv.v1,
         color,
         false});
}

void AppendGlyphs(std::vector<UiQuad>& quads, const std::vector<GlyphBox>& glyphs, engine::Color color,
                  const Affine2& m, engine::Vector2 offset) {
    for (const GlyphBox& g : glyphs) {
        float x0 = g.x0 + offset.x, x1 = g.x1 + offset.x, y0 = g.y0 + offset.y, y1 = g.y1 + offset.y;
        quads.push_back({{m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})},
                         g.u0,
                         g.v0,
                         g.u1,
                         g.v1,
                         color,
                         true});
    }
}

void UiLayout::AddPanel(SpriteRect uv, UiRect r, engine::Color color, const Affine2& m) {
    AppendPanel(quads_, uv, r, color, m);
}

// A rounded panel keeps round corners however it is stretched: nine pieces, the corners unscaled.
void AppendPanel(std::vector<UiQuad>& quads_, SpriteRect uv, UiRect r, engine::Color color,
                 const Affine2& m) {
    // Half of the shorter side is the limit, so that opposite corners never overlap. A 200 x 60
    // panel gets corners of 30, which leaves its middle row with no height; the check in the loop
    // drops it and six pieces remain.
    float corner = std::min({r.width() * 0.5f, r.height() * 0.5f, 48.0f});
    if (corner <= 0) return;
    float xs[4] = {r.x0, r.x0 + corner, r.x1 - corner, r.x1};
    float ys[4] = {r.y0, r.y0 + corner, r.y1 - corner, r.y1};
    float um = (uv.u0 + uv.u1) * 0.5f, vm = (uv.v0 + uv.v1) * 0.5f;
    // Each corner shows a quarter of the sprite. The pieces between them repeat its centre line,
    // so stretching them distorts nothing.
    float us[4] = {uv.u0, um, um, uv.u1};
    float vs[4] = {uv.v1, vm, vm, uv.v0};  // y up, v down
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            quads_.push_back({{m.Apply({xs[i], ys[j]}), m.Apply({xs[i + 1], ys[j]}),
                               m.Apply({xs[i + 1], ys[j + 1]}), m.Apply({xs[i], ys[j + 1]})},
                              us[i],
                              vs[j + 1],
                              us[i + 1],
                              vs[j],
                              color,
                              false});
        }
}

// A rounded button stands on an edge of its own colour, darker, and has a soft gloss on its upper
// half; held down, its face sinks onto the edge.
void UiLayout::AddRaisedButton(SpriteRect uv, UiRect rect, engine::Color color, const Affine2& m, bool held) {
    // A button 100 high gets a depth of 12; from about 117 upward BUTTON_DEPTH is the limit.
    const float depth = std::min(BUTTON_DEPTH, rect.height() * 0.12f);
    engine::Color edge{color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, color.a};
    UiRect face = rect;
    face.y0 += depth;
    // The face slides down by 0.6 of the depth without changing size: at a depth of 12 it drops
    // 7.2 and leaves 4.8 of the edge in view.
    if (held) {
        face.y0 -= depth * 0.6f;
        face.y1 -= depth * 0.6f;
    }
    // The edge goes first, then the face over it, then the gloss. Its top is lowered by the full
    // depth so that it does not show above a face that has sunk.
    AddPanel(uv, {rect.x0, rect.y0, rect.x1, rect.y1 - depth}, edge, m);
    AddPanel(uv, face, color, m);
    const float inset = std::min(10.0f, face.height() * 0.08f);
    AddPanel(uv, {face.x0 + inset, face.y0 + face.height() * 0.52f, face.x1 - inset, face.y1 - inset},
             engine::Color{1, 1, 1, 0.14f * color.a}, m);
}

void UiLayout::AddImage(const engine::Image& image, UiRect rect, const Affine2& m, bool onButton, bool held) {
    if (image.color.a <= 0) return;
    SpriteRect uv = sprites_ ? sprites_->Find(image.sprite) : SpriteRect{};
    if (image.filled) {
        // Progress bars fill from the left.
        float f = image.fillAmount();
        if (f <= 0) return;
        // Rect and texture are cut by the same share, so the picture is uncovered rather than
        // squeezed: at 0.25 a bar 400 wide draws 100 with the left quarter of its sprite.
        rect.x1 = rect.x0 + rect.width() * f;
        uv.u1 = uv.u0 + (uv.u1 - uv.u0) * f;
        AddSprite(uv, rect, image.color, m);
        return;
    }
    // The resolved drawing is compared, not the given name, so the unknown names that fall back to
    // the rounded panel are raised on a button too.
    if (sprites_ && SpriteAtlas::Resolve(image.sprite) == "rounded" && onButton)
        AddRaisedButton(uv, rect, image.color, m, held);
    else if (sprites_ && SpriteAtlas::Resolve(image.sprite) == "rounded")
        AddPanel(uv, rect, image.color, m);
    else
        AddSprite(uv, rect, image.color, m);
}

void UiLayout::AddText(const engine::Text& text, UiRect rect, const Affine2& m) {
    if (!font_ || text.color.a <= 0) return;
    const std::string& shown = text.countUpSeconds > 0 ? countUp_.Drawn(text, now_) : text.text;
    if (text.style == engine::Text::Style::Number) {
        AppendNumberText(*font_, text, shown, rect, m, glyphs_, quads_);
        return;
    }
    // One buffer serves text after text, and LayoutText appends; without this the glyphs of an
    // earlier text would be drawn again.
    glyphs_.clear();
    LayoutText(*font_, shown, static_cast<float>(text.fontSize), rect, text.alignment, glyphs_);
    AppendGlyphs(quads_, glyphs_, text.color, m);
}

// Walks the targets backwards, topmost first. Objects gone or switched off since the last Build
// are passed over, so the press can reach what lies beneath them.
engine::Button* UiLayout::ButtonAt(engine::Vector2 p) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!Inside(it->corners, p)) continue;
        engine::GameObject* go = it->object.Get();
        if (!go || !go->activeInHierarchy()) continue;
        engine::Button* b = go->GetComponentInParent<engine::Button>();
        if (b && b->isActiveAndEnabled() && b->interactable) return b;
        // The first live element hit settles the press: an image with no usable button blocks the
        // buttons under it.
        return nullptr;
    }
    return nullptr;
}

// For a button, the corners include any growth to the least touch size. An object without a target
// returns false and leaves corners as they were.
bool UiLayout::BoundsOf(const engine::GameObject& object, std::array<engine::Vector2, 4>& corners) const {
    for (const Target& t : targets_)
        if (t.object.Get() == &object) {
            corners = t.corners;
            return true;
        }
    return false;
}

}  // namespace frontend
