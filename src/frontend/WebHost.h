#pragma once
// The browser host of the game: a WebGL 2 canvas drawn by the game's own renderers (scene, UI and
// the services' overlay), touch, mouse and keyboard input, the game's mixer played through Web
// Audio, and the browser's vibration. The page's loop drives it once per animation frame:
//   UpdateScreenSize, step the world (when not hidden), Draw.
// The canvas follows the page's size times the device pixel ratio; a hidden page pauses.
#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "frontend/CameraView.h"
#include "frontend/Font.h"
#include "frontend/InputRouter.h"
#include "frontend/Mixer.h"
#include "frontend/PictureMotion.h"
#include "frontend/SceneCollector.h"
#include "frontend/SceneLook.h"
#include "frontend/SceneRenderer.h"
#include "frontend/ServiceOverlay.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/TapEcho.h"
#include "frontend/UiLayout.h"
#include "frontend/UiRenderer.h"
#include "platform/Services.h"

namespace frontend {

struct WebHostOptions {
    std::string canvas = "#canvas";  // the page's canvas, as a CSS selector
    std::vector<ClipSpec> clips;     // every clip the game can play
    int sampleRate = 48000;
    LookSources look;
};

class WebHost {
public:
    // Makes the WebGL 2 context on the canvas (throws std::runtime_error when the browser has none).
    explicit WebHost(WebHostOptions options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Puts the mixer's audio output, the browser's vibration and links into the services.
    void InstallServices(platform::Services& services);

    // The canvas takes the page's size in device pixels, and engine::Screen follows it.
    void UpdateScreenSize();
    void Draw(engine::World& world);
    // The figure's death in the picture: the view jolts and the moment plays slowly.
    void ShowDeath() { motion_.Death(); }
    // The UI's insets at the 1080-wide reference and buttons' least touch size (data/screens.json),
    // as the desktop host takes them.
    void SetReferenceSafeArea(SafeArea reference) { referenceSafeArea_ = reference; }
    void SetMinTouchSize(float canvasUnits) { minTouch_ = canvasUnits; }
    // The page is hidden (another tab, the phone locked): nothing is stepped or drawn, no sound.
    bool hidden() const { return hidden_; }
    // True once after the page was shown again (the time away did not pass for the game).
    bool TakeShownAgain();

    // The input events of the page, in canvas pixels (y down, as the browser gives them).
    void PointerDown(float x, float y);
    void PointerUp(float x, float y);
    void KeyDown(const std::string& key, bool repeat);
    void KeyUp(const std::string& key);
    void SetHidden(bool hidden);

    // Writes the canvas as last drawn as a PNG (in the page's memory).
    bool SaveCanvas(const std::string& path) const;
    // Makes one more of the game's sounds (call once a frame, after drawing).
    void MakeNextSound();
    bool soundsMade() const { return unmade_.empty(); }
    // Mixes the next frames for Web Audio (interleaved stereo floats).
    const float* MixAudio(int frames);
    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    engine::Vector2 ToScreen(float x, float y) const;

    WebHostOptions options_;
    int context_ = 0;
    int width_ = 0, height_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0;
    bool hidden_ = false;
    bool shownAgain_ = false;
    std::unique_ptr<SpriteAtlas> sprites_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    std::unique_ptr<UiLayout> layout_;
    std::unique_ptr<ServiceOverlay> overlay_;
    SceneCollector collector_;
    SceneLookReader lookReader_;
    InputRouter input_;
    TapEcho tapEcho_;
    PictureMotion motion_;
    std::vector<UiQuad> tapQuads_;
    std::shared_ptr<Mixer> mixer_;
    std::vector<float> audioBuffer_;
    std::vector<ClipSpec> unmade_;  // the sounds still to make, the shortest last
    SafeArea referenceSafeArea_;
    float minTouch_ = 0;
};

}  // namespace frontend
