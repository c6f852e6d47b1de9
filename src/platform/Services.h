#pragma once
// One of each platform service: what the game reaches the outside world through.
#include <memory>

#include "platform/Advertising.h"
#include "platform/Alert.h"
#include "platform/Analytics.h"
#include "platform/Application.h"
#include "platform/AudioOutput.h"
#include "platform/ClipRecorder.h"
#include "platform/ExternalLinks.h"
#include "platform/GameServices.h"
#include "platform/Screenshot.h"
#include "platform/SettingsStore.h"
#include "platform/SharePanel.h"
#include "platform/StoreReview.h"
#include "platform/Vibration.h"
#include "platform/desktop/DesktopRuntime.h"

namespace platform {

struct Services {
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<Advertising> advertising;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<StoreReview> storeReview;
    std::unique_ptr<ClipRecorder> clipRecorder;
    std::unique_ptr<Screenshot> screenshot;
    std::unique_ptr<SharePanel> sharePanel;
    std::unique_ptr<ExternalLinks> links;
    std::unique_ptr<Alert> alert;
    std::unique_ptr<Application> application;
    // The desktop's dialogs, banner and owed callbacks, which the host steps and draws; null for
    // a set of fakes.
    std::shared_ptr<DesktopRuntime> desktop;
};

}  // namespace platform
