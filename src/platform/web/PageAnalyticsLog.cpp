/*
 * Each append reads the whole kept text and writes it back with the line added, moving it aside
 * first when the sum would pass the cap.
 */
#include "platform/web/PageAnalyticsLog.h"

namespace platform {

bool PageAnalyticsLog::Append(const std::string& line) {
    std::string text = storage_->Read(NAME).value_or("");
    std::string problem;
    if (!text.empty() && static_cast<int64_t>(text.size() + line.size()) > maxBytes_) {
        if (!storage_->Write(ROTATED_NAME, text, &problem)) return false;
        text.clear();
    }
    return storage_->Write(NAME, text + line, &problem);
}

}  // namespace platform
