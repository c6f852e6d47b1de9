#include "frontend/NumberStyle.h"

namespace frontend {

namespace {

void AppendGlyphs(const std::vector<GlyphBox>& glyphs, engine::Vector2 offset, engine::Color color,
                  const Affine2& m, std::vector<UiQuad>& out) {
    for (const GlyphBox& g : glyphs) {
        float x0 = g.x0 + offset.x, x1 = g.x1 + offset.x, y0 = g.y0 + offset.y, y1 = g.y1 + offset.y;
        out.push_back({{m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})},
                       g.u0,
                       g.v0,
                       g.u1,
                       g.v1,
                       color,
                       true});
    }
}

}  // namespace

void AppendNumberText(const Font& font, const engine::Text& text, const std::string& shown, UiRect rect,
                      const Affine2& m, std::vector<GlyphBox>& glyphs, std::vector<UiQuad>& out,
                      const NumberStyle& style) {
    glyphs.clear();
    const float size = static_cast<float>(text.fontSize);
    LayoutText(font, shown, size, rect, text.alignment, glyphs, Digits::Tabular);
    if (glyphs.empty()) return;
    // A fading text fades its outline and shadow with it.
    auto faded = [&](engine::Color c) { return engine::Color{c.r, c.g, c.b, c.a * text.color.a}; };
    const float drop = style.drop * size, w = style.outline * size;
    AppendGlyphs(glyphs, {drop * 0.5f, -drop}, faded(style.shadowColor), m, out);
    // The outline: the figures' coverage laid down eight times around them, in the dark colour.
    constexpr float D = 0.7071f;
    const engine::Vector2 around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {D, D}, {D, -D}, {-D, D}, {-D, -D}};
    for (engine::Vector2 dir : around)
        AppendGlyphs(glyphs, {dir.x * w, dir.y * w}, faded(style.outlineColor), m, out);
    AppendGlyphs(glyphs, {0, 0}, text.color, m, out);
}

}  // namespace frontend
