#include "frontend/TextLayout.h"

namespace frontend {

namespace {

float Width(const Font& font, const std::u32string& s, float k) {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        w += font.Find(s[i]).advance;
        if (i + 1 < s.size()) w += font.Kerning(s[i], s[i + 1]);
    }
    return w * k;
}

}  // namespace

std::vector<TextLine> BreakLines(const Font& font, const std::u32string& text, float fontSize,
                                 float maxWidth) {
    const float k = fontSize / Font::BAKED_EM;
    std::vector<TextLine> lines;
    size_t start = 0;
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
            if (!line.empty() && maxWidth > 0 && Width(font, candidate, k) > maxWidth) {
                lines.push_back({line, Width(font, line, k)});
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::u32string::npos) break;
            i = space + 1;
        }
        lines.push_back({line, Width(font, line, k)});
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

void LayoutText(const Font& font, const std::string& utf8, float fontSize, UiRect rect,
                engine::Text::Align align, std::vector<GlyphBox>& out) {
    if (utf8.empty() || fontSize <= 0) return;
    const float k = fontSize / Font::BAKED_EM;
    std::vector<TextLine> lines = BreakLines(font, DecodeUtf8(utf8), fontSize, rect.width());
    float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * k;
    float textHeight = (font.ascent() - font.descent()) * k;
    float block = lineHeight * static_cast<float>(lines.size() - 1) + textHeight;
    float baseline = (rect.y0 + rect.y1) * 0.5f + block * 0.5f - font.ascent() * k;
    for (const TextLine& line : lines) {
        float pen = align == engine::Text::Align::Left    ? rect.x0
                    : align == engine::Text::Align::Right ? rect.x1 - line.width
                                                          : (rect.x0 + rect.x1 - line.width) * 0.5f;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const Font::Glyph& g = font.Find(line.text[i]);
            if (g.x1 > g.x0)
                out.push_back({pen + g.x0 * k, baseline - g.y1 * k, pen + g.x1 * k, baseline - g.y0 * k, g.u0,
                               g.v0, g.u1, g.v1});
            pen += g.advance * k;
            if (i + 1 < line.text.size()) pen += font.Kerning(line.text[i], line.text[i + 1]) * k;
        }
        baseline -= lineHeight;
    }
}

}  // namespace frontend
