#pragma once
// The desktop's external links: only https addresses are opened, by the system's browser through
// the host's opener (never a shell); anything else is refused and the player told so.
#include <functional>
#include <memory>
#include <string>

#include "platform/ExternalLinks.h"
#include "platform/desktop/DesktopRuntime.h"

namespace platform {

// True for "https://host..." with a host and no spaces or control characters.
bool IsOpenableLink(const std::string& url);

class HttpsLinks : public ExternalLinks {
public:
    // Opens an address in the browser; false when that failed. Empty: the runtime's (the
    // window's), if any.
    using Opener = std::function<bool(const std::string& url)>;

    HttpsLinks(std::shared_ptr<DesktopRuntime> runtime, Opener opener = {})
        : runtime_(std::move(runtime)), opener_(std::move(opener)) {}
    void OpenUrl(const std::string& url) override;

private:
    std::shared_ptr<DesktopRuntime> runtime_;
    Opener opener_;
};

}  // namespace platform
