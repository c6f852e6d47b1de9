#pragma once
// What the desktop's services share with the host: the dialogs the frontend draws, the banner, the
// callbacks owed to the game and the notices to show. The host calls Step once per frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Advertising.h"
#include "platform/desktop/DeferredCalls.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/DialogStack.h"

namespace platform {

struct DesktopRuntime {
    explicit DesktopRuntime(DesktopOptions o) : options(std::move(o)) {}

    DesktopOptions options;
    DialogStack dialogs;
    DeferredCalls deferred;
    // The house banner: shown where, or not at all.
    std::optional<BannerPosition> banner;
    // What the window lends: the system clipboard and the browser (each false when it failed;
    // empty without a window).
    std::function<bool(const std::string&)> setClipboard;
    std::function<bool(const std::string&)> openUrl;
    // Problems met while the services opened (a file kept aside), for the host to tell once.
    std::vector<std::string> warnings;

    // One frame: the top dialog's clock runs on, owed callbacks are delivered.
    void Step(float dt) {
        dialogs.Step(dt);
        deferred.Run();
    }
    // Shows a one-button notice (a refusal, where a file went, a problem).
    void Notice(const std::string& title, const std::string& message);
};

}  // namespace platform
