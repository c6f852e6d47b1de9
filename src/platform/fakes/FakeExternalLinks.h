#pragma once
// Records the links the game opened.
#include <string>
#include <vector>

#include "platform/ExternalLinks.h"

namespace platform {

class FakeExternalLinks : public ExternalLinks {
public:
    // Every address opened, in order.
    std::vector<std::string> openedUrls;

    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
};

}  // namespace platform
