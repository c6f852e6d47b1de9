/*
 * Turns bottom-up RGBA frames into a looping GIF, one frame at a time, so the working buffers are
 * allocated once and reused. Header, loop extension and then each frame's control block, image
 * descriptor and rows must be written in that order, as the format is a plain stream. A failing
 * step returns at once with a reason, and the handle closes the file on the way out.
 */
#include "frontend/GifEncoder.h"

#include <gif_lib.h>

#include <array>
#include <cmath>
#include <memory>

namespace frontend {

namespace {

// Closes the file on early returns, where the reason is already recorded, so the result of closing
// is dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// Returns false in every case so that callers can report and leave in one statement. The error
// pointer may be null, and giflib gives no text for codes it does not know.
bool Fail(std::string* error, const std::string& what, int code) {
    if (error) *error = what + ": " + (GifErrorString(code) ? GifErrorString(code) : "unknown giflib error");
    return false;
}

// The loop count as the Netscape application extension carries it.
bool PutLoop(GifFileType* gif, int loop) {
    // The 11 characters are written without the terminating zero. The data block is a 1 followed
    // by the count, low byte first: 300 becomes 44, 1.
    static const char APP[] = "NETSCAPE2.0";
    uint8_t count[3] = {1, static_cast<uint8_t>(loop & 0xFF), static_cast<uint8_t>((loop >> 8) & 0xFF)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, APP) == GIF_OK && EGifPutExtensionBlock(gif, 3, count) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

// Takes the difference of two rounded time marks, so rounding errors cancel instead of adding up.
// At 15 fps the marks are 0, 7, 13, 20, which gives delays of 7, 6 and 7.
int GifFrameDelay(int index, int fps) {
    auto at = [fps](int i) { return static_cast<int>(std::lround(i * 100.0 / fps)); };
    return at(index + 1) - at(index);
}

bool EncodeGif(const std::string& path, const GifFrames& f, std::string* error) {
    if (f.rgba.empty() || f.width <= 0 || f.height <= 0 || f.fps <= 0) {
        if (error) *error = "no frames to write";
        return false;
    }
    const size_t pixels = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
    int code = 0;
    GifFileType* raw = EGifOpenFileName(path.c_str(), false, &code);
    if (!raw) return Fail(error, "cannot open " + path, code);
    GifHandle gif(raw);
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), f.width, f.height, 8, 0, nullptr) != GIF_OK ||
        !PutLoop(gif.get(), f.loop))
        return Fail(error, "cannot write " + path, gif->Error);
    // The quantizer takes red, green and blue as separate planes; alpha is left out.
    std::vector<GifByteType> r(pixels), g(pixels), b(pixels), indices(pixels);
    std::array<GifColorType, 256> palette{};
    for (size_t i = 0; i < f.rgba.size(); ++i) {
        const std::vector<uint8_t>& px = f.rgba[i];
        // Checked before the copy below, which reads four bytes for each pixel. A longer buffer
        // passes and its tail is ignored.
        if (px.size() < pixels * 4) {
            if (error) *error = "a frame is smaller than the clip";
            return false;
        }
        for (size_t p = 0; p < pixels; ++p) {
            r[p] = px[p * 4];
            g[p] = px[p * 4 + 1];
            b[p] = px[p * 4 + 2];
        }
        // Set anew for each frame, because the quantizer overwrites it with the number of colours
        // it used.
        int colours = 256;
        if (GifQuantizeBuffer(f.width, f.height, &colours, r.data(), g.data(), b.data(), indices.data(),
                              palette.data()) != GIF_OK)
            return Fail(error, "cannot reduce a frame's colours", D_GIF_ERR_NOT_ENOUGH_MEM);
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, GifFrameDelay(static_cast<int>(i), f.fps),
                                 NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        size_t extLen = EGifGCBToExtension(&gcb, ext);
        // Always 256 entries, as giflib refuses a map whose size is not a power of two. giflib
        // copies the map into the image, so this one is freed at the end of each turn.
        std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(256, palette.data()),
                                                                       GifFreeMapObject);
        if (!map ||
            EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extLen), ext) != GIF_OK ||
            EGifPutImageDesc(gif.get(), 0, 0, f.width, f.height, false, map.get()) != GIF_OK)
            return Fail(error, "cannot write " + path, gif->Error);
        // GL gives the bottom row first; a GIF starts at the top.
        for (int y = f.height - 1; y >= 0; --y)
            if (EGifPutLine(gif.get(), indices.data() + static_cast<size_t>(y) * f.width, f.width) != GIF_OK)
                return Fail(error, "cannot write " + path, gif->Error);
    }
    // Released first so the handle cannot close it a second time. The result matters here:
    // buffered data may reach the disk only on closing, and a full disk then shows up as a
    // failure.
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &code) != GIF_OK) return Fail(error, "cannot finish " + path, code);
    return true;
}

}  // namespace frontend
