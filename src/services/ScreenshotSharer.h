#pragma once
// Records a short clip of each run and takes a screenshot when the figure dies, for the share
// panel of the game-over screen; builds the share message. Alive through every scene load.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "engine/Routine.h"
#include "flow/GameState.h"

namespace Ombrel {

enum class SharedImageType : int { PNG = 0, GIF = 1, Both = 2 };

class ScreenshotSharer : public engine::Component {
public:
    // Seconds the clip goes on after the death, so it shows how the run ended.
    static constexpr float STOP_RECORDING_DELAY = 0.5f;

    static inline engine::ProgramStatic<engine::Ref<ScreenshotSharer>> Instance{};

    // ---- editor data ----
    // The game's configuration switch (premium features): off, nothing is recorded or captured.
    bool premiumFeaturesEnabled = true;
    bool disableSharing = false;
    SharedImageType sharedImageFormat = SharedImageType::Both;
    std::string shareMessage = "Awesome! I've just scored [score] in [AppName]! [#AppName]";
    std::string appName = "Ombrel";
    std::string gifFilename = "animated_screenshot";
    std::string pngFilename = "screenshot";
    bool gifAutoHeight = true;
    int gifWidth = 320;
    int gifHeight = 480;
    int gifFps = 15;
    float gifLength = 3.0f;
    int gifLoop = 0;
    int gifQuality = 80;

    // The last screenshot's PNG file; empty before the first one.
    const std::string& CapturedScreenshot() const { return capturedScreenshot_; }
    // The last run's clip (a GIF file) once it is ready; empty before that.
    std::string RecordedClip() const;

    // The share message with the score and the app name filled in.
    std::string ShareMessage(int score) const;
    // Hands the message and the files of the chosen format to the platform's share panel; while
    // the run's clip is still being written, once it is (a press meanwhile adds nothing).
    void Share();
    // Longest wait for a clip being written before sharing without it.
    static constexpr float CLIP_WAIT_SECONDS = 10;

    engine::Routine CRStopRecording(float delay);
    engine::Routine CRCaptureScreenshot();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState newState, GameState oldState);
    void StartRecording();
    void ShareNow();
    engine::Routine ShareWhenClipReady();
    bool Sharing() const { return premiumFeaturesEnabled && !disableSharing; }
    bool WantsGif() const { return sharedImageFormat != SharedImageType::PNG; }
    bool WantsPng() const { return sharedImageFormat != SharedImageType::GIF; }

    engine::Subscription stateChanged_;
    std::string capturedScreenshot_;
    bool owner_ = false;
    bool shareWaiting_ = false;  // this copy is the live instance (a duplicate releases nothing)
};

}  // namespace Ombrel
