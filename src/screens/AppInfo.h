#pragma once
// The app's information: its store pages and social pages (configuration, data/screens.json).
#include <string>

namespace Ombrel {

struct AppInfo {
    std::string PLAYSTORE_LINK;
    std::string APPSTORE_LINK;
    std::string FACEBOOK_LINK;
    std::string TWITTER_LINK;
};

}  // namespace Ombrel
