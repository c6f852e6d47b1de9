#pragma once
// A whole set of fakes for tests, with typed pointers to look at what the game did.
#include "platform/MemorySettingsStore.h"
#include "platform/Services.h"
#include "platform/fakes/FakeAdvertising.h"
#include "platform/fakes/FakeAlert.h"
#include "platform/fakes/FakeAnalytics.h"
#include "platform/fakes/FakeApplication.h"
#include "platform/fakes/FakeAudioOutput.h"
#include "platform/fakes/FakeClipRecorder.h"
#include "platform/fakes/FakeExternalLinks.h"
#include "platform/fakes/FakeGameServices.h"
#include "platform/fakes/FakeScreenshot.h"
#include "platform/fakes/FakeSharePanel.h"
#include "platform/fakes/FakeStoreReview.h"
#include "platform/fakes/FakeVibration.h"

namespace platform {

// Pointers into a set of fakes; they live as long as that set does (for an installed set, until
// the next Install).
struct FakeServices {
    MemorySettingsStore* settings = nullptr;
    FakeAudioOutput* audio = nullptr;
    FakeVibration* vibration = nullptr;
    FakeAdvertising* advertising = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeGameServices* gameServices = nullptr;
    FakeStoreReview* storeReview = nullptr;
    FakeClipRecorder* clipRecorder = nullptr;
    FakeScreenshot* screenshot = nullptr;
    FakeSharePanel* sharePanel = nullptr;
    FakeExternalLinks* links = nullptr;
    FakeAlert* alert = nullptr;
    FakeApplication* application = nullptr;
};

// A fresh set of fakes with an empty in-memory settings store; fakes (when given) receives pointers.
Services MakeFakeServices(FakeServices* fakes = nullptr);
// Installs a fresh set of fakes in the registry and gives pointers to them.
FakeServices InstallFakes();

}  // namespace platform
