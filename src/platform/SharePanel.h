#pragma once
// The system's share sheet.
#include <string>
#include <vector>

namespace platform {

class SharePanel {
public:
    virtual ~SharePanel() = default;

    // Offers text, with the files at filePaths attached (none is fine), to the player's apps.
    virtual void Share(const std::string& text, const std::vector<std::string>& filePaths) = 0;
};

}  // namespace platform
