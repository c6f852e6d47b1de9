#include "platform/web/PageStorage.h"

namespace platform {

std::optional<std::string> MapPageStorage::Read(const std::string& name) const {
    auto it = texts_->find(name);
    if (it == texts_->end()) return std::nullopt;
    return it->second;
}

bool MapPageStorage::Write(const std::string& name, const std::string& text, std::string* problem) {
    if (!refuse->empty()) {
        if (problem) *problem = *refuse;
        return false;
    }
    (*texts_)[name] = text;
    return true;
}

}  // namespace platform

#if !defined(__EMSCRIPTEN__)
namespace platform {

// Outside the browser (a desktop build without SQLite) the page's storage lasts as long as the
// program: every store opened on it shares one map.
std::unique_ptr<PageStorage> BrowserStorage() {
    static MapPageStorage shared;
    return std::make_unique<MapPageStorage>(shared);
}

}  // namespace platform
#endif
