#pragma once
// Sharing on the web: the browser's share sheet (Web Share API, with the picture or clip as a
// file) where the browser has one, else the files are downloaded and the text copied.
#include <string>
#include <vector>

#include "platform/SharePanel.h"

namespace platform {

class WebShare : public SharePanel {
public:
    void Share(const std::string& text, const std::vector<std::string>& filePaths) override;
};

}  // namespace platform
