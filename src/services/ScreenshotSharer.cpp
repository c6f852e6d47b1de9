/*
 * Follows the game state to prepare what Share later offers. Playing starts a clip, and Paused
 * stops it after a short delay and then captures a picture at the end of a frame. Share sends the
 * message with whichever files exist, first waiting a limited time if a wanted one is still being
 * written. The recorder and screenshot services are reached through the platform registry and hold
 * the pending and failed states.
 */
#include "services/ScreenshotSharer.h"

#include <cmath>

#include "engine/Time.h"
#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "store/LongLivedService.h"
#include "store/ScoreManager.h"

namespace Ombrel {

namespace {

platform::ClipRecorder& Recorder() {
    return *platform::Registry().clipRecorder;
}
platform::Screenshot& Shot() {
    return *platform::Registry().screenshot;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again and the loop ends. The searched text must not be empty, as that would match
// at every position.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void ScreenshotSharer::Awake() {
    owner_ = ClaimInstance(*this);
}

void ScreenshotSharer::OnEnable() {
    stateChanged_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
}

void ScreenshotSharer::OnDisable() {
    stateChanged_.Reset();
}

void ScreenshotSharer::OnDestroy() {
    // The recorder is shared, so a duplicate being destroyed must not release the live instance's
    // clip.
    if (owner_) Recorder().ReleaseClip();
}

std::string ScreenshotSharer::RecordedClip() const {
    return Recorder().HasClip() ? Recorder().ClipPath() : std::string();
}

void ScreenshotSharer::OnGameStateChanged(GameState newState, GameState) {
    if (newState == GameState::Playing && Sharing() && WantsGif()) StartRecording();
    if (newState == GameState::Paused) StartCoroutine(CRStopRecording(STOP_RECORDING_DELAY));
}

void ScreenshotSharer::StartRecording() {
    // The previous run's clip is dropped first, so it cannot be shared as this run's.
    Recorder().ReleaseClip();
    // The gif settings are read only while the recorder is not set up; changing them later has no
    // effect on a recorder that already is.
    if (!Recorder().IsSetUp()) {
        platform::ClipSettings settings;
        settings.autoHeight = gifAutoHeight;
        settings.width = gifWidth;
        settings.height = gifHeight;
        settings.fps = gifFps;
        // Rounded to the nearest whole second: 2.6 becomes 3.
        settings.lengthSeconds = static_cast<int>(std::lround(gifLength));
        settings.loop = gifLoop;
        settings.fileName = gifFilename;
        Recorder().SetUp(settings);
    }
    Recorder().Start();
}

engine::Routine ScreenshotSharer::CRStopRecording(float delay) {
    co_await engine::Wait(delay);
    if (Recorder().IsSetUp()) Recorder().Stop();
    if (Sharing() && WantsPng()) StartCoroutine(CRCaptureScreenshot());
}

engine::Routine ScreenshotSharer::CRCaptureScreenshot() {
    // Waits until the frame has been drawn, so the picture shows it complete.
    co_await engine::EndOfFrame();
    // A failed capture keeps no stale picture: the share panel then offers what there is.
    capturedScreenshot_ = platform::Registry().screenshot->Capture(pngFilename + ".png");
}

std::string ScreenshotSharer::ShareMessage(int score) const {
    std::string message = shareMessage;
    std::string tag = appName;
    // A hashtag ends at a space, so "My Game" becomes #MyGame, while [AppName] keeps its spaces.
    std::erase(tag, ' ');
    ReplaceAll(message, "[score]", std::to_string(score));
    ReplaceAll(message, "[#AppName]", "#" + tag);
    ReplaceAll(message, "[AppName]", appName);
    return message;
}

void ScreenshotSharer::Share() {
    if (!Sharing() || shareWaiting_) return;
    if ((WantsGif() && Recorder().ClipPending()) || (WantsPng() && Shot().Pending())) {
        shareWaiting_ = true;
        StartCoroutine(ShareWhenClipReady());
        return;
    }
    ShareNow();
}

engine::Routine ScreenshotSharer::ShareWhenClipReady() {
    float waited = 0;
    // Counts frame times up to CLIP_WAIT_SECONDS, so a write that never finishes cannot hold back
    // the share panel for good.
    while ((Recorder().ClipPending() || Shot().Pending()) && waited < CLIP_WAIT_SECONDS) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime;
    }
    // Cleared before sharing, so the next press is accepted again.
    shareWaiting_ = false;
    ShareNow();
}

void ScreenshotSharer::ShareNow() {
    int score = 0;
    if (ScoreManager* scores = ScoreManager::Instance->Get()) score = scores->Score();
    std::vector<std::string> files;
    // A picture whose file could not be written is not offered.
    if (WantsPng() && !capturedScreenshot_.empty() && !Shot().Failed()) files.push_back(capturedScreenshot_);
    if (std::string clip = RecordedClip(); WantsGif() && !clip.empty()) files.push_back(clip);
    // The message is shared even when the file list is empty.
    platform::Registry().sharePanel->Share(ShareMessage(score), files);
}

}  // namespace Ombrel
