/*
 * Hands a text and a list of files from C++ to the browser. Share reads the files into memory and
 * passes them through three script calls in fixed order: begin empties Module.ombrelShare, the
 * file call appends to it, and end takes the list and either shares it or downloads it.
 */
#include "platform/web/WebShare.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// clang-format off
EM_JS(void, ombrel_share_begin, (), { Module.ombrelShare = []; });
// slice copies the bytes out of the wasm heap, so the File outlives the caller's vector. A name
// ending in .gif, in any letter case, gets image/gif; other names get image/png.
EM_JS(void, ombrel_share_file, (const char* name, const unsigned char* bytes, int size), {
    var fileName = UTF8ToString(name);
    var type = fileName.toLowerCase().endsWith(".gif") ? "image/gif" : "image/png";
    Module.ombrelShare.push(new File([HEAPU8.slice(bytes, bytes + size)], fileName, { type: type }));
});
EM_JS(void, ombrel_share_end, (const char* textPtr), {
    var text = UTF8ToString(textPtr);
    var files = Module.ombrelShare || [];
    Module.ombrelShare = [];
    var download = function () {
        files.forEach(function (f) {
            var a = document.createElement("a");
            a.href = URL.createObjectURL(f);
            a.download = f.name;
            document.body.appendChild(a);
            a.click();
            // The object URL has to last beyond the click, which only starts the download, so it
            // is released a second later.
            setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
        });
        if (text && navigator.clipboard) navigator.clipboard.writeText(text).catch(function () {});
    };
    var data = { text: text, files: files };
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        // Closing the share sheet rejects with AbortError and must not trigger a download; another
        // failure does.
        navigator.share(data).catch(function (e) { if (!e || e.name !== "AbortError") download(); });
    } else {
        download();
    }
});
// clang-format on

namespace platform {

void WebShare::Share(const std::string& text, const std::vector<std::string>& filePaths) {
    ombrel_share_begin();
    for (const std::string& path : filePaths) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened is left out, and the text and the other files still go.
        if (!in) continue;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::string name = std::filesystem::path(path).filename().string();
        ombrel_share_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    }
    ombrel_share_end(text.c_str());
}

}  // namespace platform
