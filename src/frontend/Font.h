#pragma once
// The UI's font: a TrueType file (DejaVu Sans Bold from Debian's fonts-dejavu-core) baked once
// into a one-channel glyph atlas with stb_truetype, and the metrics to lay text out with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/MipChain.h"

namespace frontend {

class Font {
public:
    struct Glyph {
        float x0, y0, x1, y1;  // quad about the pen on the baseline, in baked pixels, y down
        float u0, v0, u1, v1;  // in the atlas
        float advance;         // baked pixels
    };

    static constexpr float BAKED_EM = 64;  // pixels per em in the atlas
    static constexpr int ATLAS_WIDTH = 1024, ATLAS_HEIGHT = 1024;

    // Bakes a font file's contents; throws std::runtime_error when it is not a usable font.
    explicit Font(std::vector<uint8_t> ttf);
    ~Font();
    Font(Font&&) noexcept;  // movable, not copyable (the atlas is large)
    Font& operator=(Font&&) noexcept;

    // The first font file found: $OMBREL_FONT, then DejaVu Sans Bold and DejaVu Sans from
    // fonts-dejavu-core. Throws std::runtime_error naming the paths tried when there is none.
    static Font LoadDefault();

    // The glyph of a code point; '?' for one the atlas lacks.
    const Glyph& Find(uint32_t codepoint) const;
    // Extra advance between two code points, in baked pixels.
    float Kerning(uint32_t a, uint32_t b) const;
    float ascent() const { return ascent_; }    // baked pixels above the baseline
    float descent() const { return descent_; }  // baked pixels below it (negative)
    float lineGap() const { return lineGap_; }
    const std::vector<uint8_t>& atlas() const { return atlas_; }
    // Smaller copies of the atlas, as many as the padding between glyphs allows.
    const std::vector<MipLevel>& atlasMips() const { return mips_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint8_t> atlas_;
    std::vector<MipLevel> mips_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace frontend
