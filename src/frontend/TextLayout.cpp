/*
 * Turns a string into positioned glyph boxes. LayoutText decodes the UTF-8, has BreakLines split
 * and wrap it, then walks a pen along each line from a start set by the line's measured width.
 * Measuring and placing share Advance and Kern, so both agree on where a line ends. Font metrics
 * stay in the baked size until they are multiplied by k, the requested size over Font::BAKED_EM.
 */
#include "frontend/TextLayout.h"

#include <algorithm>

namespace frontend {

namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The advance every digit takes in tabular spacing: the widest digit's.
float DigitAdvance(const Font& font) {
    float widest = 0;
    for (char32_t c = U'0'; c <= U'9'; ++c) widest = std::max(widest, font.Find(c).advance);
    return widest;
}

float Advance(const Font& font, char32_t c, Digits digits, float digitAdvance) {
    return digits == Digits::Tabular && IsDigit(c) ? digitAdvance : font.Find(c).advance;
}

// Kerning moves no digit in tabular spacing.
float Kern(const Font& font, char32_t a, char32_t b, Digits digits) {
    if (digits == Digits::Tabular && (IsDigit(a) || IsDigit(b))) return 0;
    return font.Kerning(a, b);
}

// Sums in baked units and scales once at the end. Kerning is added only between two characters, so
// the last one adds just its advance. Any change here must be matched by the pen steps in
// LayoutText, or centred and right-aligned lines drift.
float Width(const Font& font, const std::u32string& s, float k, Digits digits) {
    const float digitAdvance = digits == Digits::Tabular ? DigitAdvance(font) : 0;
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        w += Advance(font, s[i], digits, digitAdvance);
        if (i + 1 < s.size()) w += Kern(font, s[i], s[i + 1], digits);
    }
    return w * k;
}

}  // namespace

std::vector<TextLine> BreakLines(const Font& font, const std::u32string& text, float fontSize, float maxWidth,
                                 Digits digits) {
    const float k = fontSize / Font::BAKED_EM;
    std::vector<TextLine> lines;
    size_t start = 0;
    // The <= lets a start just past the end run once more: an empty text gives one empty line, and
    // "a\n" gives "a" and an empty line.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        std::u32string paragraph =
            text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        // Greedy wrapping at spaces; a word longer than the rect stays whole on its own line.
        std::u32string line;
        size_t i = 0;
        while (i <= paragraph.size()) {
            size_t space = paragraph.find(U' ', i);
            std::u32string word =
                paragraph.substr(i, space == std::u32string::npos ? std::u32string::npos : space - i);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            // The whole candidate is measured again, so the space and the kerning around it count.
            // A maxWidth of 0 or less turns wrapping off; '\n' still breaks.
            if (!line.empty() && maxWidth > 0 && Width(font, candidate, k, digits) > maxWidth) {
                lines.push_back({line, Width(font, line, k, digits)});
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::u32string::npos) break;
            i = space + 1;
        }
        lines.push_back({line, Width(font, line, k, digits)});
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Appends to out without clearing it, so a caller reusing a buffer must empty it first.
void LayoutText(const Font& font, const std::string& utf8, float fontSize, UiRect rect,
                engine::Text::Align align, std::vector<GlyphBox>& out, Digits digits) {
    if (utf8.empty() || fontSize <= 0) return;
    const float k = fontSize / Font::BAKED_EM;
    const float digitAdvance = digits == Digits::Tabular ? DigitAdvance(font) : 0;
    std::vector<TextLine> lines = BreakLines(font, DecodeUtf8(utf8), fontSize, rect.width(), digits);
    float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * k;
    float textHeight = (font.ascent() - font.descent()) * k;
    // The gap counts between lines but not after the last. With a scaled ascent of 8, descent of
    // -2 and gap of 1, three lines make 2 * 11 + 10 = 32, and the first baseline lies 16 - 8 = 8
    // above the rect's middle.
    float block = lineHeight * static_cast<float>(lines.size() - 1) + textHeight;
    float baseline = (rect.y0 + rect.y1) * 0.5f + block * 0.5f - font.ascent() * k;
    for (const TextLine& line : lines) {
        float pen = align == engine::Text::Align::Left    ? rect.x0
                    : align == engine::Text::Align::Right ? rect.x1 - line.width
                                                          : (rect.x0 + rect.x1 - line.width) * 0.5f;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const Font::Glyph& g = font.Find(line.text[i]);
            float advance = Advance(font, line.text[i], digits, digitAdvance);
            float shift = (advance - g.advance) * 0.5f;  // a narrow digit sits in the middle of its cell
            // A glyph with no width, such as a space, adds no box but still moves the pen.
            if (g.x1 > g.x0)
                out.push_back({pen + (g.x0 + shift) * k, baseline - g.y1 * k, pen + (g.x1 + shift) * k,
                               baseline - g.y0 * k, g.u0, g.v0, g.u1, g.v1});
            pen += advance * k;
            if (i + 1 < line.text.size()) pen += Kern(font, line.text[i], line.text[i + 1], digits) * k;
        }
        baseline -= lineHeight;
    }
}

}  // namespace frontend
