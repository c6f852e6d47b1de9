#include "frontend/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <stb_image_write.h>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "frontend/CameraView.h"
#include "frontend/Gl.h"
#include "frontend/SoundSynth.h"
#include "platform/Registry.h"
#include "platform/Screenshot.h"
#include "platform/Vibration.h"
#include "platform/web/WebShare.h"

// What the page gives the host that html5.h does not: Web Audio, started on the first touch,
// click or key as browsers require, pulling the game's mixer; links and the clipboard.
// clang-format off
EM_JS(void, ombrel_web_start_audio, (int sampleRate), {
    var start = function () {
        if (Module.ombrelAudio) return;
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        var ctx;
        try { ctx = new Context({ sampleRate: sampleRate }); } catch (e) { ctx = new Context(); }
        var node = ctx.createScriptProcessor(1024, 0, 2);
        node.onaudioprocess = function (e) {
            var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
            var frames = left.length;
            var at = Module._ombrel_web_mix(frames) >> 2;
            for (var i = 0; i < frames; ++i) { left[i] = HEAPF32[at + 2 * i]; right[i] = HEAPF32[at + 2 * i + 1]; }
        };
        node.connect(ctx.destination);
        Module.ombrelAudio = ctx;
        if (ctx.state === "suspended") ctx.resume();
    };
    ["pointerdown", "touchend", "keydown"].forEach(function (name) {
        window.addEventListener(name, start, { capture: true });
    });
});
EM_JS(void, ombrel_web_pause_audio, (int paused), {
    var ctx = Module.ombrelAudio;
    if (!ctx) return;
    if (paused) ctx.suspend(); else ctx.resume();
});
EM_JS(int, ombrel_web_open_url, (const char* url), {
    // A new tab that cannot reach back into the game's page.
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});
EM_JS(int, ombrel_web_copy_text, (const char* text), {
    if (!navigator.clipboard) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function () {});
    return 1;
});
EM_JS(double, ombrel_web_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// clang-format on

namespace frontend {

namespace {

WebHost* theHost = nullptr;

// The game's screenshot on the web: the canvas as last drawn (the game and its UI), as a PNG in
// the page's memory, for the share sheet.
class CanvasCapture : public platform::Screenshot {
public:
    std::string Capture(const std::string& fileName) override {
        std::filesystem::path name(fileName);
        if (!theHost || name.has_parent_path() || !name.has_filename()) return {};
        std::error_code ec;
        std::filesystem::create_directories("/captures", ec);
        std::string path = "/captures/" + name.string();
        return theHost->SaveCanvas(path) ? path : std::string();
    }
};

class WebVibration : public platform::Vibration {
public:
    void Vibrate(int64_t milliseconds) override {
        // Where the browser has no vibration this does nothing, as on a phone without a motor.
        emscripten_vibrate(static_cast<int>(milliseconds));
    }
};

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* host = static_cast<WebHost*>(user);
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) host->PointerDown(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) host->PointerUp(e->targetX, e->targetY);
    return EM_TRUE;
}

// One finger plays: the first changed touch is the pointer. Handled here, the touch makes no
// emulated mouse events after it, so a touch is never two taps.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* host = static_cast<WebHost*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            host->PointerDown(t.targetX, t.targetY);
        else
            host->PointerUp(t.targetX, t.targetY);
        break;
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* host = static_cast<WebHost*>(user);
    std::string key = e->key;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN)
        host->KeyDown(key, e->repeat);
    else
        host->KeyUp(key);
    // The page does not scroll on space, nor go back on Escape.
    return key == " " || key == "Escape" || key == "Enter";
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebHost*>(user)->SetHidden(e->hidden);
    return EM_FALSE;
}

}  // namespace

WebHost::WebHost(WebHostOptions options) : options_(std::move(options)), lookReader_(options_.look) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // the page's tests and screenshots read the canvas
    context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    if (context_ <= 0) throw std::runtime_error("this browser has no WebGL 2");
    emscripten_webgl_make_context_current(context_);
    mixer_ = std::make_shared<Mixer>(options_.sampleRate, options_.clips);
    // The sounds are made one a frame, the shortest first, once the game is on screen: the page
    // has no thread to make them on, and all at once they would hold the first frame for seconds.
    for (const ClipSpec& clip : options_.clips) unmade_.push_back(clip);
    std::stable_sort(unmade_.begin(), unmade_.end(),
                     [](const ClipSpec& a, const ClipSpec& b) { return a.seconds > b.seconds; });
    sprites_ = std::make_unique<SpriteAtlas>(SpriteAtlas::Build());
    try {
        font_ = std::make_unique<Font>(Font::LoadDefault());
    } catch (const std::exception& e) {
        std::cerr << "game: " << e.what() << "; texts are not shown\n";
    }
    sceneRenderer_ = std::make_unique<SceneRenderer>();
    uiRenderer_ = std::make_unique<UiRenderer>(*sprites_, font_.get());
    layout_ = std::make_unique<UiLayout>(sprites_.get(), font_.get());
    overlay_ = std::make_unique<ServiceOverlay>(sprites_.get(), font_.get());
    const char* canvas = options_.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = visibility.hidden;
    theHost = this;
    ombrel_web_start_audio(options_.sampleRate);
    UpdateScreenSize();
}

WebHost::~WebHost() {
    theHost = nullptr;
    emscripten_html5_remove_all_event_listeners();
    uiRenderer_.reset();
    sceneRenderer_.reset();
    emscripten_webgl_destroy_context(context_);
}

void WebHost::InstallServices(platform::Services& services) {
    services.audio = std::make_unique<MixerOutput>(mixer_);
    services.vibration = std::make_unique<WebVibration>();
    services.screenshot = std::make_unique<CanvasCapture>();
    services.sharePanel = std::make_unique<platform::WebShare>();
    if (services.desktop) {
        services.desktop->openUrl = [](const std::string& url) {
            return ombrel_web_open_url(url.c_str()) != 0;
        };
        services.desktop->setClipboard = [](const std::string& text) {
            return ombrel_web_copy_text(text.c_str()) != 0;
        };
    }
}

void WebHost::UpdateScreenSize() {
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth_, &cssHeight_);
    double ratio = ombrel_web_pixel_ratio();
    int w = static_cast<int>(cssWidth_ * ratio + 0.5), h = static_cast<int>(cssHeight_ * ratio + 0.5);
    if (w <= 0 || h <= 0) return;
    if (w != width_ || h != height_) emscripten_set_canvas_element_size(options_.canvas.c_str(), w, h);
    width_ = w;
    height_ = h;
    engine::Screen::width = w;
    engine::Screen::height = h;
}

void WebHost::Draw(engine::World& world) {
    if (width_ <= 0 || height_ <= 0) return;
    const engine::Camera* camera = engine::Camera::Main();
    CameraView view =
        camera ? CameraView::Of(*camera, width_, height_)
               : CameraView::At({0, 1, -10}, engine::Quaternion::Identity(), 60, 0.3f, 1000, width_, height_);
    view = motion_.Drawn(view, width_, height_);
    engine::Color background = camera ? camera->backgroundColor : engine::Camera{}.backgroundColor;
    SceneLook look = lookReader_.Read(world, background);
    collector_.Collect(view, look, static_cast<float>(motion_.LookTime()));
    sceneRenderer_->Draw(view, look, collector_, width_, height_);
    layout_->SetHeld(input_.held());
    const SafeArea insets = SafeAreaForScreen(referenceSafeArea_, width_, height_);
    layout_->SetSafeArea(insets);
    layout_->SetMinTouchSize(minTouch_);
    layout_->Build(width_, height_);
    uiRenderer_->Draw(layout_->quads(), width_, height_);
    motion_.DrawParticles(*uiRenderer_, *layout_, sprites_.get(), width_, height_);
    // Every tap is answered in the frame that sees it, over the UI.
    for (engine::Vector2 at : input_.TakeTaps()) tapEcho_.Add(at, engine::Time::timeAsDouble);
    if (!tapEcho_.empty()) {
        tapQuads_.clear();
        tapEcho_.Build(tapQuads_, sprites_.get(), engine::Time::timeAsDouble, 170 * layout_->scale());
        uiRenderer_->Draw(tapQuads_, width_, height_);
    }
    if (const auto& desktop = platform::Registry().desktop) {
        overlay_->SetSafeArea(insets);
        overlay_->Build(*desktop, width_, height_);
        uiRenderer_->Draw(overlay_->quads(), width_, height_);
    }
}

bool WebHost::SaveCanvas(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) return false;
    std::vector<uint8_t> px(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    // GL's rows run bottom up; a PNG's top down.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width_, height_, 4, px.data(), width_ * 4) != 0;
}

void WebHost::MakeNextSound() {
    if (unmade_.empty()) return;
    const ClipSpec clip = unmade_.back();
    unmade_.pop_back();
    mixer_->SetSamples(clip.clip,
                       SoundSynth::Make(clip.sound, clip.seconds, options_.sampleRate, clip.volume, nullptr));
}

engine::Vector2 WebHost::ToScreen(float x, float y) const {
    // Page pixels to canvas pixels, y up from the bottom as the game's screen has it.
    float sx = cssWidth_ > 0 ? static_cast<float>(width_ / cssWidth_) : 1.0f;
    float sy = cssHeight_ > 0 ? static_cast<float>(height_ / cssHeight_) : 1.0f;
    return {x * sx, static_cast<float>(height_) - y * sy};
}

void WebHost::PointerDown(float x, float y) {
    if (hidden_ || !layout_) return;
    engine::Vector2 at = ToScreen(x, y);
    // No taps reach a game under a dialog or on the banner.
    if (const auto& desktop = platform::Registry().desktop; desktop && overlay_->Press(at, *desktop)) return;
    input_.Press(at, *layout_);
}

void WebHost::PointerUp(float x, float y) {
    if (!layout_) return;
    engine::Vector2 at = ToScreen(x, y);
    if (const auto& desktop = platform::Registry().desktop; desktop && overlay_->Release(at, *desktop))
        return;
    input_.Release(at, *layout_);
}

void WebHost::KeyDown(const std::string& key, bool repeat) {
    if (hidden_) return;
    const auto& desktop = platform::Registry().desktop;
    if (key == "Enter" && desktop && overlay_->Enter(*desktop)) return;
    if (key == " " && !repeat && !(desktop && !desktop->dialogs.Empty()))
        engine::Input::QueuePrimaryPress(
            {static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f});
}

void WebHost::KeyUp(const std::string& key) {
    // Escape is the phone's back key.
    if (!hidden_ && key == "Escape") engine::Input::QueueBackRelease();
}

void WebHost::SetHidden(bool hidden) {
    if (hidden_ && !hidden) shownAgain_ = true;
    hidden_ = hidden;
    ombrel_web_pause_audio(hidden ? 1 : 0);
}

bool WebHost::TakeShownAgain() {
    bool shown = shownAgain_;
    shownAgain_ = false;
    return shown;
}

const float* WebHost::MixAudio(int frames) {
    audioBuffer_.resize(static_cast<size_t>(frames) * Mixer::CHANNELS);
    mixer_->Mix(audioBuffer_.data(), static_cast<size_t>(frames));
    return audioBuffer_.data();
}

}  // namespace frontend

// Called by Web Audio for every block it plays.
extern "C" EMSCRIPTEN_KEEPALIVE const float* ombrel_web_mix(int frames) {
    static std::vector<float> silence;
    if (frontend::theHost) return frontend::theHost->MixAudio(frames);
    silence.assign(static_cast<size_t>(frames) * frontend::Mixer::CHANNELS, 0.0f);
    return silence.data();
}
