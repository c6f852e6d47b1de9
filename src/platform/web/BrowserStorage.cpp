// localStorage through JavaScript. The texts handed over are valid UTF-8 (the settings store's are
// ASCII, the analytics lines are JSON), so nothing is lost between them and the browser's strings.
#include <emscripten.h>

#include <cstdlib>

#include "platform/web/PageStorage.h"

// clang-format off
EM_JS(void, ombrel_storage_init, (), {
    if (Module.ombrelStorage) return;
    var local = null;
    try { local = (typeof localStorage !== "undefined") ? localStorage : null; } catch (e) { local = null; }
    if (local) { Module.ombrelStorage = local; return; }
    // No browser storage (node, or storage switched off): a map for as long as the program runs.
    var map = {};
    Module.ombrelStorage = {
        getItem: function (k) { return Object.prototype.hasOwnProperty.call(map, k) ? map[k] : null; },
        setItem: function (k, v) { map[k] = String(v); },
        removeItem: function (k) { delete map[k]; }
    };
});
EM_JS(char*, ombrel_storage_read, (const char* name), {
    var v = Module.ombrelStorage.getItem(UTF8ToString(name));
    if (v === null) return 0;
    var size = lengthBytesUTF8(v) + 1;
    var at = _malloc(size);
    stringToUTF8(v, at, size);
    return at;
});
EM_JS(char*, ombrel_storage_write, (const char* name, const char* text), {
    try {
        Module.ombrelStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 0;
    } catch (e) {
        var why = String((e && e.name) || e) + ": " + String((e && e.message) || "");
        var size = lengthBytesUTF8(why) + 1;
        var at = _malloc(size);
        stringToUTF8(why, at, size);
        return at;
    }
});
EM_JS(void, ombrel_storage_remove, (const char* name), {
    try { Module.ombrelStorage.removeItem(UTF8ToString(name)); } catch (e) {}
});
// clang-format on

namespace platform {

namespace {

// Takes a text malloc'd by the JavaScript side.
std::optional<std::string> Take(char* text) {
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

class LocalStorage : public PageStorage {
public:
    LocalStorage() { ombrel_storage_init(); }
    std::optional<std::string> Read(const std::string& name) const override {
        return Take(ombrel_storage_read(name.c_str()));
    }
    bool Write(const std::string& name, const std::string& text, std::string* problem) override {
        std::optional<std::string> why = Take(ombrel_storage_write(name.c_str(), text.c_str()));
        if (why && problem) *problem = *why;
        return !why;
    }
    void Remove(const std::string& name) override { ombrel_storage_remove(name.c_str()); }
};

}  // namespace

std::unique_ptr<PageStorage> BrowserStorage() {
    return std::make_unique<LocalStorage>();
}

}  // namespace platform
