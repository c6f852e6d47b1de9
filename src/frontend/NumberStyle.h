#pragma once
// The one look of the score and the counters (texts of engine::Text::Style::Number): digits of one
// width, a dark outline and a soft drop shadow under the text's own colour. Whatever changes the
// number (a count-up, a new best) changes the text only; how a number is drawn lives here.
#include <string>
#include <vector>

#include "engine/Ui.h"
#include "frontend/Font.h"
#include "frontend/TextLayout.h"
#include "frontend/UiLayout.h"

namespace frontend {

struct NumberStyle {
    float outline = 0.055f;  // outline width, in ems
    float drop = 0.07f;      // how far the shadow falls below and right, in ems
    engine::Color outlineColor{0.05f, 0.07f, 0.13f, 0.9f};
    engine::Color shadowColor{0, 0, 0, 0.35f};
};

// Appends a number-styled text laid out in rect (mapped by m): shadow, outline, then the figures.
// shown is what the text reads in this frame (its own text, or a counter's rolling value); glyphs
// is scratch space.
void AppendNumberText(const Font& font, const engine::Text& text, const std::string& shown, UiRect rect,
                      const Affine2& m, std::vector<GlyphBox>& glyphs, std::vector<UiQuad>& out,
                      const NumberStyle& style = {});
// The same, reading the text's own words.
inline void AppendNumberText(const Font& font, const engine::Text& text, UiRect rect, const Affine2& m,
                             std::vector<GlyphBox>& glyphs, std::vector<UiQuad>& out,
                             const NumberStyle& style = {}) {
    AppendNumberText(font, text, text.text, rect, m, glyphs, out, style);
}

}  // namespace frontend
