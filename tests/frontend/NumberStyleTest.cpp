// The number style of the score and the counters: the figures are drawn over an outline all round
// and a shadow below, fading with the text. (Tabular digits change nothing with DejaVu Sans, whose
// digits are already of one width and unkerned; they matter for a font given by $OMBREL_FONT.)
#include <gtest/gtest.h>

#include "frontend/NumberStyle.h"

namespace frontend_test {
namespace {

const frontend::Font& TheFont() {
    static const frontend::Font font = frontend::Font::LoadDefault();
    return font;
}

TEST(NumberStyleTest, FiguresStandOnAnOutlineAndAShadow) {
    engine::Text text;
    text.text = "42";
    text.fontSize = 100;
    text.color = {1, 0.9f, 0.4f, 0.5f};  // half faded
    const frontend::NumberStyle style;
    std::vector<frontend::GlyphBox> scratch;
    std::vector<frontend::UiQuad> quads;
    frontend::AppendNumberText(TheFont(), text, {0, 0, 400, 200}, frontend::Affine2{}, scratch, quads, style);
    ASSERT_EQ(quads.size(), 2u * 10);  // per glyph: shadow, eight outline copies, the figure
    // The figures come last, in the text's colour; everything under them fades with the text.
    auto bounds = [](const std::vector<frontend::UiQuad>& q, size_t from, size_t to) {
        frontend::UiRect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (size_t i = from; i < to; ++i)
            for (engine::Vector2 p : q[i].corners) {
                r.x0 = std::min(r.x0, p.x);
                r.y0 = std::min(r.y0, p.y);
                r.x1 = std::max(r.x1, p.x);
                r.y1 = std::max(r.y1, p.y);
            }
        return r;
    };
    frontend::UiRect figures = bounds(quads, 18, 20), under = bounds(quads, 0, 18);
    EXPECT_FLOAT_EQ(quads.back().color.g, 0.9f);
    for (size_t i = 0; i < 18; ++i) EXPECT_LE(quads[i].color.a, 0.5f);
    const float w = style.outline * 100;
    EXPECT_NEAR(under.x0, figures.x0 - w, 0.01f);
    EXPECT_GE(under.x1, figures.x1 + w - 0.01f);
    EXPECT_NEAR(under.y1, figures.y1 + w, 0.01f);
    EXPECT_LT(under.y0, figures.y0 - w);  // the shadow falls further below than the outline reaches
}

}  // namespace
}  // namespace frontend_test
