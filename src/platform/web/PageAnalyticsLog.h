#pragma once
// The web build's analytics log: the analytics lines appended to one text in the page's storage
// ("ombrel.analytics"), which moves to "ombrel.analytics.1" when it passes its cap, as the
// desktop's file does.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/web/PageStorage.h"

namespace platform {

class PageAnalyticsLog {
public:
    static constexpr const char* NAME = "ombrel.analytics";
    static constexpr const char* ROTATED_NAME = "ombrel.analytics.1";

    PageAnalyticsLog(std::unique_ptr<PageStorage> storage, int64_t maxBytes)
        : storage_(std::move(storage)), maxBytes_(maxBytes) {}
    // Appends one line; false when the page could not keep it.
    bool Append(const std::string& line);

private:
    std::unique_ptr<PageStorage> storage_;
    int64_t maxBytes_;
};

}  // namespace platform
