#pragma once
// The desktop's share panel: copies the shared files into the player's pictures folder (a
// subfolder named after the game), puts the message on the clipboard and tells the player where
// everything went. Nothing is overwritten: each share gets files of its own.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/SharePanel.h"
#include "platform/desktop/DesktopRuntime.h"

namespace platform {

// The animated-image hosting account. There is no network upload on the desktop; the values are
// only held, never written to logs, dialogs or analytics.
struct ImageHostSettings {
    std::string userName;
    std::string apiKey;
    std::string tags;
    bool Configured() const { return !userName.empty() && !apiKey.empty(); }
};

// The account from the environment (OMBREL_GIPHY_USERNAME, OMBREL_GIPHY_API_KEY,
// OMBREL_GIPHY_TAGS) or else from the settings store (the same names).
ImageHostSettings ReadImageHostSettings(const SettingsStore& settings);

// $XDG_PICTURES_DIR when absolute, else ~/Pictures, with the game's subfolder; empty when neither
// can be known.
std::filesystem::path DefaultPicturesFolder(const std::string& appName);

class PicturesShare : public SharePanel {
public:
    // Puts text on the system clipboard; false when that failed. Empty: the runtime's clipboard
    // (the window's), if any.
    using Clipboard = std::function<bool(const std::string& text)>;

    PicturesShare(std::shared_ptr<DesktopRuntime> runtime, std::filesystem::path folder,
                  ImageHostSettings host, Clipboard clipboard = {});

    void Share(const std::string& text, const std::vector<std::string>& filePaths) override;
    // What the last share wrote, in order.
    const std::vector<std::filesystem::path>& LastWritten() const { return written_; }

    // Seconds since 1970 UTC for the files' names (tests set it).
    std::function<int64_t()> clock;

private:
    std::optional<std::string> CopyIn(const std::filesystem::path& from);

    std::shared_ptr<DesktopRuntime> runtime_;
    std::filesystem::path folder_;
    ImageHostSettings host_;
    Clipboard clipboard_;
    std::vector<std::filesystem::path> written_;
};

}  // namespace platform
