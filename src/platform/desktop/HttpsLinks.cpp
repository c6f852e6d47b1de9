/*
 * Checks the form of an address, then hands it to the opener given at construction or else to the
 * runtime's.
 */
#include "platform/desktop/HttpsLinks.h"

namespace platform {

bool IsOpenableLink(const std::string& url) {
    static const std::string SCHEME = "https://";
    if (url.size() <= SCHEME.size() || url.size() > 2048 || url.compare(0, SCHEME.size(), SCHEME) != 0)
        return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F || c == '"' || c == '\\') return false;
    char first = url[SCHEME.size()];
    return first != '/' && first != '@' && first != ':';
}

void HttpsLinks::OpenUrl(const std::string& url) {
    if (!IsOpenableLink(url)) {
        runtime_->Notice("LINK NOT OPENED", "Only https links are opened.");
        return;
    }
    const Opener& open = opener_ ? opener_ : runtime_->openUrl;
    if (!open || !open(url)) runtime_->Notice("LINK NOT OPENED", "No browser could open " + url);
}

}  // namespace platform
