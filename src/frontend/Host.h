#pragma once
// The desktop host of the game: the window with its renderers, the input, the audio mixer and
// device, and controller rumble. The app's frame loop drives it:
//   Host host(options, alongside = build the Session (customize = host.InstallServices));
//   each frame: PollEvents, UpdateScreenSize, Step the world, Draw, (screenshot), Present,
//   (UseSpareTime when the loop would wait for the display);
//   after the first frame is on screen: StartDeferred (controllers); at the end: CloseSound.
// The sound card is opened on a thread of its own from the start, so the window never waits for it.
#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "frontend/AudioDevice.h"
#include "frontend/CameraView.h"
#include "frontend/ClipCapture.h"
#include "frontend/Font.h"
#include "frontend/InputRouter.h"
#include "frontend/Mixer.h"
#include "frontend/OffscreenTarget.h"
#include "frontend/PictureMotion.h"
#include "frontend/Rumble.h"
#include "frontend/SceneCollector.h"
#include "frontend/SceneLook.h"
#include "frontend/SceneReadback.h"
#include "frontend/SceneRenderer.h"
#include "frontend/ServiceOverlay.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/StepBlend.h"
#include "frontend/TapEcho.h"
#include "frontend/UiLayout.h"
#include "frontend/UiRenderer.h"
#include "frontend/Window.h"
#include "platform/Services.h"

namespace frontend {

class Host;

// The game's screenshot capture on the desktop: the main camera's view drawn now, at screen size.
// It may outlive the host (the services live to the program's end): then it captures nothing.
class SceneCapture : public platform::Screenshot {
public:
    // Captures go into folder (created when needed).
    SceneCapture(std::shared_ptr<Host*> host, std::filesystem::path folder)
        : host_(std::move(host)), folder_(std::move(folder)) {}
    // The picture is taken now; its PNG is encoded and written off the frame thread.
    std::string Capture(const std::string& fileName) override;
    bool Pending() const override;
    bool Failed() override;

private:
    std::shared_ptr<Host*> host_;
    std::filesystem::path folder_;
};

// Where the window keeps its screenshots and clips until they are shared: "captures" in the data
// folder, or a folder of the system's temporary files for a run that keeps no data.
std::filesystem::path CapturesFolder(const platform::Services& services);

struct HostOptions {
    WindowOptions window;
    std::vector<ClipSpec> clips;  // every clip the game can play
    int sampleRate = 48000;
    LookSources look;
    // Told each milestone of the start as it is reached ("window and GL context made", ...); may be empty.
    std::function<void(const char*)> mark;
    std::optional<SafeArea> safeArea;  // fixed insets in pixels (a simulated notch), else the data's
};

class Host {
public:
    // Opens the window (throws std::runtime_error when it cannot) and starts making the font,
    // the sprites and the sounds in the background. The window and its GL context take most of
    // the start: meanwhile `alongside` runs with this host on a worker thread (the game's data,
    // store and scene), and may call InstallServices, which needs nothing the window makes. It
    // must not touch the window or GL. It is joined before the constructor returns (what it
    // throws, the constructor throws), so after that everything is on the calling thread again.
    explicit Host(HostOptions options, const std::function<void(Host&)>& alongside = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Puts the window's audio output, vibration, screenshot capture, clip recorder, clipboard and
    // browser into the services a session installs (also from the constructor's `alongside`).
    void InstallServices(platform::Services& services);

    struct Events {
        bool quit = false;        // the window was closed
        bool background = false;  // minimised or hidden in this batch
        bool foreground = false;  // shown again in this batch
    };
    // Handles the waiting window events (input goes to the engine and to the UI).
    Events PollEvents();
    // Waits up to `ms` for an event (while in the background nothing else needs doing).
    void WaitForEvent(int ms);
    // Minimised or hidden: the game is not stepped and nothing is drawn.
    bool inBackground() const { return background_; }

    // The insets the UI keeps clear of when none are fixed by the options, at the 1080-wide reference
    // (data/screens.json "safeArea"; SDL 2 reports no safe area of its own).
    void SetReferenceSafeArea(SafeArea reference) { referenceSafeArea_ = reference; }
    // The least size a button answers presses over, in canvas units (data/screens.json "minTouchSize").
    void SetMinTouchSize(float canvasUnits) { minTouch_ = canvasUnits; }
    // Sets engine::Screen to the drawable size, so the game projects as the screen shows.
    void UpdateScreenSize();
    // Remembers where everything drawn is (call before each game step), for Draw's blend.
    void RememberStep() { stepBlend_.Remember(); }
    // Draws the world into the frame being made, each thing placed at `blend` between where it was
    // before the last step (0, as remembered) and where it is now (1: exactly as it is).
    void Draw(engine::World& world, float blend = 1);
    // The figure's death in the picture from now: the drawn view jolts and the moment plays
    // slowly for a little while; the game's camera and the game's steps are left alone.
    void ShowDeath() { motion_.Death(); }
    // Writes the frame being made as a PNG (call after Draw, before Present).
    bool SaveScreenshot(const std::string& path) const;
    // Draws the main camera's view of the world now (no UI) into a framebuffer of its own at
    // screen size and starts reading it back; the frame being made is not touched. A later frame
    // takes the pixels and a job of its own encodes and writes the PNG: false only when nothing
    // could be drawn.
    bool CaptureScene(engine::World& world, const std::string& path);
    // The last scene capture's file is still being written / could not be written (waits for it).
    bool SceneCapturePending() const;
    bool SceneCaptureFailed();
    void Present();
    // Does drawing work put off for a moment the loop has to spare (call after Present, when the
    // loop would wait for the display anyway): false when none was left. What later frames show
    // stays the same; they cost less.
    bool UseSpareTime() { return sceneRenderer_->PrepareInSpareTime(); }
    // Opens what must not slow the start: the game controllers.
    void StartDeferred();
    // Starts closing the sound card (nothing is heard from now on), so that it is closed by the
    // time the host is gone; the destructor does it otherwise.
    void CloseSound();

    // The parts, for the loop, tests and benchmarks: what the last frame drew and laid out.
    Window& window() { return *window_; }
    const SceneCollector& scene() const { return collector_; }
    const SceneRenderer& renderer() const { return *sceneRenderer_; }
    const Particles& particles() const { return motion_.particles(); }
    const UiLayout& ui() const { return *layout_; }
    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }
    // Null until the sound card has been opened (it opens off the main thread).
    const AudioDevice* audioDevice() const { return audio_.get(); }
    // Waits for the sound card to be opened (tests, and before closing).
    void WaitForAudio();
    GifClipRecorder* clipRecorder() const { return clipRecorder_.get(); }  // null before InstallServices

private:
    void Mark(const char* what) const {
        if (options_.mark) options_.mark(what);
    }
    void EnsureUiAssets();
    void TakeAudioWhenReady();
    void DrawScene(engine::World& world, int width, int height, float blend = 1);
    // Hands the capture's pixels to the PNG job once they are back (with wait: waits for them).
    void TakeCapturePixels(bool wait);

    HostOptions options_;
    SafeArea referenceSafeArea_;
    float minTouch_ = 0;
    std::unique_ptr<Window> window_;
    std::future<SpriteAtlas> spritesJob_;
    std::future<std::unique_ptr<Font>> fontJob_;
    std::unique_ptr<SpriteAtlas> sprites_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    std::unique_ptr<UiLayout> layout_;
    std::unique_ptr<ServiceOverlay> overlay_;        // the desktop services' banner and dialogs
    std::shared_ptr<GifClipRecorder> clipRecorder_;  // fed after each scene draw
    std::unique_ptr<ClipCapture> clipCapture_;
    std::unique_ptr<OffscreenTarget> captureTarget_;  // the screenshot's own framebuffer
    // The scene capture's pixels on their way back from the GPU, where they go, the PNG being
    // written, and its outcome once it has been looked at.
    std::unique_ptr<SceneReadback> captureReadback_;
    std::string capturePath_;
    mutable std::future<bool> captureJob_;
    mutable bool captureFailed_ = false;
    SceneCollector collector_;
    StepBlend stepBlend_;
    SceneLookReader lookReader_;
    InputRouter input_;
    TapEcho tapEcho_;
    PictureMotion motion_;
    std::vector<UiQuad> tapQuads_;
    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<Rumble> rumble_;
    std::unique_ptr<AudioDevice> audio_;
    std::future<std::unique_ptr<AudioDevice>> audioJob_;
    std::future<void> audioClosed_;  // the device closing, once CloseSound started it
    std::atomic<bool> stopSynth_{false};
    std::thread synth_;
    std::shared_ptr<Host*> self_;  // what SceneCapture reaches the host by; null once it is gone
    bool background_ = false;
    int64_t framesDrawn_ = 0;
};

}  // namespace frontend
