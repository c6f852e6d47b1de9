#pragma once
// Opens addresses outside the game (store page, social pages).
#include <string>

namespace platform {

class ExternalLinks {
public:
    virtual ~ExternalLinks() = default;

    // Opens url in the system's browser or the app that handles it; the game keeps running.
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace platform
