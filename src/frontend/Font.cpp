/*
 * Bakes a fixed set of glyphs from a TrueType file into one single-channel atlas and keeps the
 * measurements needed to lay out text with it. The constructor does all the rasterizing;
 * afterwards Find and Kerning only read what it left behind. DecodeUtf8 turns a string into the
 * code points those two take. Sizes are in pixels at BAKED_EM, so text of another size scales
 * them.
 */
#include "frontend/Font.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace frontend {

namespace {

// The code points baked: ASCII, Latin-1 and a few symbols game texts use.
std::vector<int> BakedCodepoints() {
    // Both ranges leave out control codes (0 to 31 and 127 to 159). With the 14 symbols this makes
    // 205 code points.
    std::vector<int> cps;
    for (int c = 32; c < 127; ++c) cps.push_back(c);
    for (int c = 160; c < 256; ++c) cps.push_back(c);
    for (int c : {0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x20AC, 0x2013, 0x2014,
                  0x2019, 0x201C, 0x201D})
        cps.push_back(c);
    return cps;
}

}  // namespace

// The font info points into ttf rather than holding a copy, so the bytes must stay unchanged for
// as long as Kerning may be called.
struct Font::Impl {
    std::vector<uint8_t> ttf;
    stbtt_fontinfo info{};
    float scale = 1;
    std::map<uint32_t, Glyph> glyphs;
};

Font::Font(std::vector<uint8_t> ttf) : impl_(std::make_unique<Impl>()) {
    impl_->ttf = std::move(ttf);
    const unsigned char* data = impl_->ttf.data();
    if (impl_->ttf.empty() || !stbtt_InitFont(&impl_->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        throw std::runtime_error("not a TrueType font");
    // Scales by the em square, not by ascent to descent; STBTT_POINT_SIZE below asks the packer
    // for the same measure, so the metrics and kerning agree with the baked glyphs.
    impl_->scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, BAKED_EM);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * impl_->scale;
    // Usually negative, as the font measures it upwards from the baseline.
    descent_ = static_cast<float>(desc) * impl_->scale;
    lineGap_ = static_cast<float>(gap) * impl_->scale;

    std::vector<int> cps = BakedCodepoints();
    std::vector<stbtt_packedchar> packed(cps.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(BAKED_EM);
    range.array_of_unicode_codepoints = cps.data();
    range.num_chars = static_cast<int>(cps.size());
    range.chardata_for_range = packed.data();
    atlas_.assign(static_cast<size_t>(ATLAS_WIDTH) * ATLAS_HEIGHT, 0);
    stbtt_pack_context pack{};
    // Four pixels between glyphs leave one at the smallest copy of the atlas.
    if (!stbtt_PackBegin(&pack, atlas_.data(), ATLAS_WIDTH, ATLAS_HEIGHT, 0, 4, nullptr))
        throw std::runtime_error("cannot start packing the font");
    // Fills packed in the order of cps, which is why one index serves both in the loop below. It
    // returns 0 when a glyph finds no room.
    int ok = stbtt_PackFontRanges(&pack, data, 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (!ok) throw std::runtime_error("the font does not fit its atlas");
    mips_ = MakeMipChain(atlas_, ATLAS_WIDTH, ATLAS_HEIGHT, 1, 2);
    for (size_t i = 0; i < cps.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        // The offsets are the quad's corners relative to the pen on the baseline, with y down; the
        // atlas corners become fractions from 0 to 1.
        impl_->glyphs[static_cast<uint32_t>(cps[i])] = {p.xoff,
                                                        p.yoff,
                                                        p.xoff2,
                                                        p.yoff2,
                                                        static_cast<float>(p.x0) / ATLAS_WIDTH,
                                                        static_cast<float>(p.y0) / ATLAS_HEIGHT,
                                                        static_cast<float>(p.x1) / ATLAS_WIDTH,
                                                        static_cast<float>(p.y1) / ATLAS_HEIGHT,
                                                        p.xadvance};
    }
}

Font::~Font() = default;
// Moving hands over the pointer to Impl and leaves Impl where it is, so the font info's pointer
// into the bytes stays valid. The object moved from has no Impl, and Find or Kerning must not be
// called on it.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

// Takes the first path that opens, with a non-empty OMBREL_FONT ahead of the system fonts. A file
// that opens but is not a usable font throws from the constructor, and the later paths are not
// tried.
Font Font::LoadDefault() {
    std::vector<std::string> paths;
    if (const char* env = std::getenv("OMBREL_FONT"); env && *env) paths.emplace_back(env);
    paths.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    paths.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    std::string tried;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            tried += (tried.empty() ? "" : ", ") + path;
            continue;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Font(std::move(bytes));
    }
    throw std::runtime_error("no font found (tried " + tried + "; install fonts-dejavu-core)");
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
    auto it = impl_->glyphs.find(codepoint);
    // '?' is within the baked ASCII range, so the fallback is found and the iterator can be
    // dereferenced.
    if (it == impl_->glyphs.end()) it = impl_->glyphs.find('?');
    return it->second;
}

// Read from the font itself, so it also takes code points that were not baked.
float Font::Kerning(uint32_t a, uint32_t b) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
           impl_->scale;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start
        // a sequence.
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < n;
        // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E2 82 AC
        // starts as 2, becomes 0x82 and ends as 0x20AC.
        uint32_t cp = extra == 0 ? c : c & (0x7Fu >> (extra + 1));
        for (int k = 1; ok && k <= extra; ++k) {
            auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // Only one byte is skipped, so a good character right after a broken start survives: C3 41
        // gives U+FFFD and then 'A'. U+FFFD is not baked, so Find answers it with '?'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace frontend
