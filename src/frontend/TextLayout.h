#pragma once
// Lays a text out in a rect: lines broken at '\n' and wrapped at spaces to the rect's width,
// aligned left, centred or right, the block centred vertically (it may overflow above and below).
#include <string>
#include <vector>

#include "engine/Ui.h"
#include "frontend/Font.h"

namespace frontend {

struct UiRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y up
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

struct GlyphBox {
    float x0, y0, x1, y1;  // y up, in the rect's units
    float u0, v0, u1, v1;  // v0 at the glyph's top
};

// How a text's glyphs are spaced: as the font sets them, or with every digit as wide as the widest
// (centred in it, no kerning beside it), so a changing number keeps its other digits in place.
enum class Digits { Proportional, Tabular };

// The glyph boxes of a text at a font size (the em, in the rect's units).
void LayoutText(const Font& font, const std::string& utf8, float fontSize, UiRect rect,
                engine::Text::Align align, std::vector<GlyphBox>& out, Digits digits = Digits::Proportional);

// The lines a text breaks into, with their widths (for tests and measuring).
struct TextLine {
    std::u32string text;
    float width = 0;
};
std::vector<TextLine> BreakLines(const Font& font, const std::u32string& text, float fontSize, float maxWidth,
                                 Digits digits = Digits::Proportional);

}  // namespace frontend
