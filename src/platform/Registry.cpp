/*
 * Keeps the service set in one function-local static that Registry reads and Install overwrites
 * after checking the replacement.
 */
#include "platform/Registry.h"

#include <stdexcept>

#include "platform/MemorySettingsStore.h"

namespace platform {

namespace {

// Built on the first call, even when that call comes from Install, which then replaces the desktop
// set at once.
Services& Current() {
    static Services current = DesktopServices(std::make_unique<MemorySettingsStore>());
    return current;
}

// The name of the first empty service, or nullptr when every one is there.
const char* FirstMissing(const Services& s) {
    // Leaves out desktop, which may be null in a set of fakes.
    if (!s.settings) return "settings";
    if (!s.audio) return "audio";
    if (!s.vibration) return "vibration";
    if (!s.advertising) return "advertising";
    if (!s.analytics) return "analytics";
    if (!s.gameServices) return "gameServices";
    if (!s.storeReview) return "storeReview";
    if (!s.clipRecorder) return "clipRecorder";
    if (!s.screenshot) return "screenshot";
    if (!s.sharePanel) return "sharePanel";
    if (!s.links) return "links";
    if (!s.alert) return "alert";
    if (!s.application) return "application";
    return nullptr;
}

}  // namespace

const Services& Registry() {
    return Current();
}

const Services& Install(Services services) {
    if (const char* missing = FirstMissing(services)) {
        throw std::invalid_argument(std::string("platform services to install lack '") + missing + "'");
    }
    // The set object stays the same, so references from Registry() remain valid, but pointers to
    // the old individual services dangle.
    Current() = std::move(services);
    return Current();
}

}  // namespace platform
