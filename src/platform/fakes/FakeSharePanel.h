#pragma once
// Records what the game offered to share.
#include <string>
#include <vector>

#include "platform/SharePanel.h"

namespace platform {

struct ShareRequest {
    std::string text;
    std::vector<std::string> filePaths;
};

class FakeSharePanel : public SharePanel {
public:
    // Every share, in order.
    std::vector<ShareRequest> shares;

    void Share(const std::string& text, const std::vector<std::string>& filePaths) override {
        shares.push_back({text, filePaths});
    }
};

}  // namespace platform
