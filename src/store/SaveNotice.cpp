/*
 * Polls the store's problem text every frame, showing the notice and retrying the save while the
 * text is not empty.
 */
#include "store/SaveNotice.h"

#include "engine/Time.h"
#include "platform/Registry.h"

namespace Ombrel {

void SaveNotice::Start() {
    Show(!platform::Registry().settings->SaveProblem().empty());
}

void SaveNotice::Update() {
    platform::SettingsStore& settings = *platform::Registry().settings;
    if (settings.SaveProblem().empty()) {
        Show(false);
        // Gives the next problem a full wait before its first retry.
        sinceTry_ = 0;
        return;
    }
    Show(true);
    sinceTry_ += engine::Time::deltaTime;
    if (sinceTry_ < retrySeconds) return;
    sinceTry_ = 0;
    settings.Save();
}

void SaveNotice::OnApplicationPause(bool paused) {
    platform::SettingsStore& settings = *platform::Registry().settings;
    if (paused && !settings.SaveProblem().empty()) settings.Save();
}

void SaveNotice::Show(bool shown) {
    // Called every frame, so SetActive runs only when the state differs.
    if (notice && notice->activeSelf() != shown) notice->SetActive(shown);
}

}  // namespace Ombrel
