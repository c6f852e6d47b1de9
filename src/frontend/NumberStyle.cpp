#include "frontend/NumberStyle.h"

namespace frontend {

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
    AppendGlyphs(out, glyphs, faded(style.shadowColor), m, {drop * 0.5f, -drop});
    // The outline: the figures' coverage laid down eight times around them, in the dark colour.
    constexpr float D = 0.7071f;
    const engine::Vector2 around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {D, D}, {D, -D}, {-D, D}, {-D, -D}};
    for (engine::Vector2 dir : around)
        AppendGlyphs(out, glyphs, faded(style.outlineColor), m, {dir.x * w, dir.y * w});
    AppendGlyphs(out, glyphs, text.color, m, {0, 0});
}

}  // namespace frontend
