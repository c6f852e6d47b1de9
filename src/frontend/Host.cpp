#include "frontend/Host.h"

#include <unistd.h>

#include <chrono>
#include <iostream>

#include "engine/Rendering.h"
#include "engine/Time.h"
#include "frontend/MeshLibrary.h"
#include "platform/Registry.h"

namespace frontend {

std::filesystem::path CapturesFolder(const platform::Services& services) {
    if (services.desktop && !services.desktop->options.dataDir.empty())
        return services.desktop->options.dataDir / "captures";
    return std::filesystem::temp_directory_path() / ("ombrel-captures-" + std::to_string(getuid()));
}

std::string SceneCapture::Capture(const std::string& fileName) {
    Host* host = *host_;
    // A bare name only: what the game names stays in the captures folder.
    std::filesystem::path name(fileName);
    if (!host || !engine::World::Exists() || name.has_parent_path() || !name.has_filename()) return {};
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path path = folder_ / name;
    if (ec || !host->CaptureScene(engine::World::Current(), path.string())) return {};
    return path.string();
}

bool SceneCapture::Pending() const {
    Host* host = *host_;
    return host && host->SceneCapturePending();
}

bool SceneCapture::Failed() {
    Host* host = *host_;
    return !host || host->SceneCaptureFailed();
}

Host::Host(HostOptions options, const std::function<void(Host&)>& alongside)
    : options_(std::move(options)), lookReader_(options_.look), self_(std::make_shared<Host*>(this)) {
    // The font, the sprites and the meshes are made while the window opens and the scene is built.
    std::future<std::vector<MeshData>> meshJob = std::async(std::launch::async, MeshLibrary::BuildAll);
    spritesJob_ = std::async(std::launch::async, [] { return SpriteAtlas::Build(); });
    fontJob_ = std::async(std::launch::async, []() -> std::unique_ptr<Font> {
        try {
            return std::make_unique<Font>(Font::LoadDefault());
        } catch (const std::exception& e) {
            std::cerr << "game: " << e.what() << "; texts are not shown\n";
            return nullptr;
        }
    });
    mixer_ = std::make_shared<Mixer>(options_.sampleRate, options_.clips);
    rumble_ = std::make_shared<Rumble>();
    synth_ = std::thread([this] { mixer_->SynthesizeAll(&stopSynth_); });
    // From here to its join, the worker has the game and InstallServices' members, this thread the
    // window, GL and the renderers.
    std::future<void> alongsideJob;
    if (alongside) alongsideJob = std::async(std::launch::async, [this, &alongside] { alongside(*this); });
    try {
        window_ = std::make_unique<Window>(options_.window, options_.mark);
        // Opening the sound card may take a while (a driver that starts, then fails): it must
        // not hold up the first frame. Started once SDL's video is up, so the two do not race.
        audioJob_ =
            std::async(std::launch::async, [mixer = mixer_] { return std::make_unique<AudioDevice>(mixer); });
        std::vector<MeshData> meshes = meshJob.get();
        collector_.UseSizesOf(meshes);
        sceneRenderer_ = std::make_unique<SceneRenderer>(RendererOptions{}, std::move(meshes));
        Mark("scene shaders compiled");
        if (alongsideJob.valid()) {
            alongsideJob.get();
            Mark("joined the data and scene");
        }
    } catch (...) {
        if (alongsideJob.valid()) alongsideJob.wait();
        *self_ = nullptr;
        WaitForAudio();
        audio_.reset();
        stopSynth_ = true;
        synth_.join();
        throw;
    }
    UpdateScreenSize();
}

void Host::TakeAudioWhenReady() {
    if (!audioJob_.valid() || audioJob_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    audio_ = audioJob_.get();
    audio_->SetPaused(background_);
}

void Host::WaitForAudio() {
    if (audioJob_.valid()) audioJob_.wait();
    TakeAudioWhenReady();
}

void Host::CloseSound() {
    if (audioClosed_.valid()) return;
    WaitForAudio();
    // Closing the device waits for SDL's audio thread (some 15 ms on the dummy driver): it closes
    // while the game and the window are taken down, and is done before SDL quits.
    audioClosed_ = std::async(std::launch::async, [audio = std::move(audio_)]() mutable { audio.reset(); });
}

Host::~Host() {
    *self_ = nullptr;
    Mark("exit: host closing");
    stopSynth_ = true;
    if (synth_.joinable()) synth_.join();
    Mark("exit: sounds made");
    CloseSound();
    rumble_->Close();
    uiRenderer_.reset();
    sceneRenderer_.reset();
    clipCapture_.reset();  // their GL objects go before the context
    captureTarget_.reset();
    captureReadback_.reset();
    window_.reset();
    Mark("exit: window closed");
    audioClosed_.wait();
    Mark("exit: sound card closed");
    SDL_Quit();
    Mark("exit: SDL quit");
}

void Host::InstallServices(platform::Services& services) {
    services.audio = std::make_unique<MixerOutput>(mixer_);
    services.vibration = std::make_unique<RumbleOutput>(rumble_);
    services.screenshot = std::make_unique<SceneCapture>(self_, CapturesFolder(services));
    clipRecorder_ = std::make_shared<GifClipRecorder>(CapturesFolder(services), services.desktop);
    clipCapture_ = std::make_unique<ClipCapture>();
    services.clipRecorder = std::make_unique<SharedClipRecorder>(clipRecorder_);
    if (services.desktop) {
        services.desktop->setClipboard = [](const std::string& text) {
            return SDL_SetClipboardText(text.c_str()) == 0;
        };
        // The browser is started by SDL with the address as one argument: never through a shell.
        services.desktop->openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    }
}

void Host::EnsureUiAssets() {
    if (layout_) return;
    sprites_ = std::make_unique<SpriteAtlas>(spritesJob_.get());
    font_ = fontJob_.get();
    uiRenderer_ = std::make_unique<UiRenderer>(*sprites_, font_.get());
    layout_ = std::make_unique<UiLayout>(sprites_.get(), font_.get());
    overlay_ = std::make_unique<ServiceOverlay>(sprites_.get(), font_.get());
    Mark("UI textures up");
}

Host::Events Host::PollEvents() {
    EnsureUiAssets();
    TakeAudioWhenReady();
    Events out;
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    float ratio = window_->PixelRatio();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.background = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.foreground = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    out.background = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    out.foreground = true;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
                break;
            default:
                rumble_->Handle(e);
                // No taps reach a game that is not on screen, nor one under a dialog or on the banner.
                if (background_) break;
                if (const auto& desktop = platform::Registry().desktop;
                    desktop && overlay_->Handle(e, *desktop, w, h, ratio))
                    break;
                input_.Handle(e, *layout_, w, h, ratio);
                break;
        }
    }
    // Only real changes count: a window shown at start is not a return from the background.
    bool was = background_;
    if (out.background && !out.foreground) background_ = true;
    if (out.foreground && !out.background) background_ = false;
    if (out.background && out.foreground)
        background_ = (SDL_GetWindowFlags(window_->sdl()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    out.background = !was && background_;
    out.foreground = was && !background_;
    if (audio_ && (out.background || out.foreground)) audio_->SetPaused(background_);
    return out;
}

void Host::WaitForEvent(int ms) {
    SDL_WaitEventTimeout(nullptr, ms);
}

void Host::UpdateScreenSize() {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    if (w > 0 && h > 0) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
}

void Host::Draw(engine::World& world, float blend) {
    EnsureUiAssets();
    TakeCapturePixels(false);
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    DrawScene(world, w, h, blend);
    // The clip shows the main camera's view, without the UI.
    if (clipRecorder_) clipCapture_->Capture(*clipRecorder_, w, h, engine::Time::timeAsDouble);
    if (framesDrawn_ == 0) Mark("first scene drawn");
    layout_->SetHeld(input_.held());
    const SafeArea insets =
        options_.safeArea ? *options_.safeArea : SafeAreaForScreen(referenceSafeArea_, w, h);
    layout_->SetSafeArea(insets);
    layout_->SetMinTouchSize(minTouch_);
    layout_->Build(w, h);
    uiRenderer_->Draw(layout_->quads(), w, h);
    // Over the UI too: a sparkle flies into its counter and shines there.
    motion_.DrawParticles(*uiRenderer_, *layout_, sprites_.get(), w, h);
    // Every tap is answered in the frame that sees it, over the UI.
    for (engine::Vector2 at : input_.TakeTaps()) tapEcho_.Add(at, engine::Time::timeAsDouble);
    if (!tapEcho_.empty()) {
        tapQuads_.clear();
        tapEcho_.Build(tapQuads_, sprites_.get(), engine::Time::timeAsDouble, 170 * layout_->scale());
        uiRenderer_->Draw(tapQuads_, w, h);
    }
    if (const auto& desktop = platform::Registry().desktop) {
        overlay_->SetSafeArea(insets);
        overlay_->Build(*desktop, w, h);
        uiRenderer_->Draw(overlay_->quads(), w, h);
    }
    ++framesDrawn_;
}

bool Host::CaptureScene(engine::World& world, const std::string& path) {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    // Off the screen, so the frame being made is left as it is.
    if (!captureTarget_) captureTarget_ = std::make_unique<OffscreenTarget>();
    if (!captureTarget_->Bind(w, h)) return false;
    // A capture still on its way is finished first, so two never write at once.
    TakeCapturePixels(true);
    if (captureJob_.valid()) captureJob_.wait();
    DrawScene(world, w, h);
    if (!captureReadback_) captureReadback_ = std::make_unique<SceneReadback>();
    captureReadback_->Start(w, h);
    OffscreenTarget::Unbind();
    capturePath_ = path;
    captureFailed_ = false;
    return true;
}

void Host::TakeCapturePixels(bool wait) {
    if (!captureReadback_ || !captureReadback_->InFlight()) return;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!captureReadback_->Take(px, w, h, wait)) {
        // Not back yet; or, when it was waited for, it never came.
        if (wait || !captureReadback_->InFlight()) {
            captureFailed_ = true;
            std::cerr << "game: the screenshot could not be read back\n";
        }
        return;
    }
    // The PNG takes some milliseconds to encode: the frame goes on while a job writes it.
    captureJob_ = std::async(std::launch::async, [path = capturePath_, w, h, px = std::move(px)]() mutable {
        return WritePng(path, w, h, std::move(px));
    });
}

bool Host::SceneCapturePending() const {
    if (captureReadback_ && captureReadback_->InFlight()) return true;
    return captureJob_.valid() && captureJob_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool Host::SceneCaptureFailed() {
    TakeCapturePixels(true);
    if (captureJob_.valid()) {
        captureFailed_ = !captureJob_.get();
        if (captureFailed_) std::cerr << "game: the screenshot could not be written\n";
    }
    return captureFailed_;
}

void Host::DrawScene(engine::World& world, int w, int h, float blend) {
    const engine::Camera* camera = engine::Camera::Main();
    CameraView view = CameraView::At({0, 1, -10}, engine::Quaternion::Identity(), 60, 0.3f, 1000, w, h);
    if (camera) {
        Placement eye = stepBlend_.OfCamera(*camera, blend);
        view = CameraView::At(eye.position, eye.rotation, camera->fieldOfView, camera->nearClipPlane,
                              camera->farClipPlane, w, h);
    }
    // What moves only in the picture moves on the look's clock, slowed for a moment at a death.
    view = motion_.Drawn(view, w, h);
    engine::Color background = camera ? camera->backgroundColor : engine::Camera{}.backgroundColor;
    SceneLook look = lookReader_.Read(world, background);
    collector_.Collect(view, look, static_cast<float>(motion_.LookTime()), &stepBlend_, blend);
    sceneRenderer_->Draw(view, look, collector_, w, h);
}

bool Host::SaveScreenshot(const std::string& path) const {
    int w = 0, h = 0;
    std::vector<uint8_t> px = window_->ReadPixels(w, h);
    return WritePng(path, w, h, std::move(px));
}

void Host::Present() {
    window_->Present();
}

void Host::StartDeferred() {
    rumble_->Open();
}

}  // namespace frontend
