/*
 * Builds a full set of fakes behind the service interfaces and keeps a typed pointer to each one.
 * The set owns the fakes; the pointers only look into it, so they dangle once the set is
 * destroyed.
 */
#include "platform/fakes/FakeServices.h"

#include "platform/Registry.h"

namespace platform {

namespace {
// Puts a new T into slot and gives it typed.
template <typename T, typename Interface>
T* Make(std::unique_ptr<Interface>& slot) {
    auto made = std::make_unique<T>();
    // Read before the move below, which leaves made null.
    T* typed = made.get();
    slot = std::move(made);
    return typed;
}
}  // namespace

Services MakeFakeServices(FakeServices* fakes) {
    Services services;
    FakeServices typed;
    typed.settings = Make<MemorySettingsStore>(services.settings);
    typed.audio = Make<FakeAudioOutput>(services.audio);
    typed.vibration = Make<FakeVibration>(services.vibration);
    typed.advertising = Make<FakeAdvertising>(services.advertising);
    typed.analytics = Make<FakeAnalytics>(services.analytics);
    typed.gameServices = Make<FakeGameServices>(services.gameServices);
    typed.storeReview = Make<FakeStoreReview>(services.storeReview);
    typed.clipRecorder = Make<FakeClipRecorder>(services.clipRecorder);
    typed.screenshot = Make<FakeScreenshot>(services.screenshot);
    typed.sharePanel = Make<FakeSharePanel>(services.sharePanel);
    typed.links = Make<FakeExternalLinks>(services.links);
    typed.alert = Make<FakeAlert>(services.alert);
    typed.application = Make<FakeApplication>(services.application);
    // Returning services moves only the owning pointers: the fakes stay where they are on the
    // heap, so the copied pointers remain good.
    if (fakes) *fakes = typed;
    return services;
}

FakeServices InstallFakes() {
    FakeServices typed;
    Install(MakeFakeServices(&typed));
    return typed;
}

}  // namespace platform
