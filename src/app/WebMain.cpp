// The game in the browser: the page's canvas, the session and the fixed-step game clock, run once
// per animation frame. Settings and the leaderboard live in the page's storage.
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "app/FixedStep.h"
#include "app/Session.h"
#include "data/DataError.h"
#include "frontend/WebHost.h"
#include "player/PlayerController.h"
#include "scene/Tuning.h"

namespace {

std::vector<frontend::ClipSpec> ClipsFromData() {
    std::vector<frontend::ClipSpec> clips;
    for (const auto& [sound, clip] : scene::LoadSoundTuning().sounds)
        clips.push_back({sound, clip.clip, clip.volume, clip.length});
    return clips;
}

struct Page {
    std::unique_ptr<frontend::WebHost> host;
    std::unique_ptr<app::Session> session;
    engine::Subscription shake;  // the figure's death jolts the picture for a moment
    app::FixedStep clock{1.0 / 60.0, 0.25};
    double last = 0;
    int64_t drawn = 0;
};

Page* thePage = nullptr;

void Frame() {
    Page& page = *thePage;
    double now = emscripten_get_now() / 1000.0;
    double elapsed = page.last > 0 ? now - page.last : 0;
    page.last = now;
    // Hidden, nothing moves; back, the time away did not pass for the game.
    if (page.host->hidden()) return;
    if (page.host->TakeShownAgain()) {
        page.clock.Reset();
        elapsed = 0;
    }
    page.host->UpdateScreenSize();
    int steps = page.clock.Advance(elapsed);
    for (int i = 0; i < steps; ++i) page.session->Step(static_cast<float>(page.clock.step()));
    page.host->Draw(page.session->world());
    if (++page.drawn == 1)
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    else
        page.host->MakeNextSound();
}

}  // namespace

// What the page's tests read: frames drawn and the game's state.
extern "C" EMSCRIPTEN_KEEPALIVE double ombrel_frames_drawn() {
    return thePage ? static_cast<double>(thePage->drawn) : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* ombrel_state() {
    static std::string state;
    state = thePage ? thePage->session->Summary() : "{}";
    return state.c_str();
}

int main() {
    try {
        static Page page;
        frontend::WebHostOptions hostOptions;
        hostOptions.clips = ClipsFromData();
        page.host = std::make_unique<frontend::WebHost>(std::move(hostOptions));
        app::Options options;
        options.seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^
                       static_cast<uint64_t>(emscripten_random() * 1e9);
        std::string warning;
        page.session = std::make_unique<app::Session>(
            options, &warning, [&](platform::Services& s) { page.host->InstallServices(s); });
        if (!warning.empty()) std::cerr << "game: " << warning << "\n";
        const auto& screens = page.session->tuning().screens;
        page.host->SetReferenceSafeArea(
            {screens.safeArea[0], screens.safeArea[1], screens.safeArea[2], screens.safeArea[3]});
        page.host->SetMinTouchSize(screens.minTouchSize);
        page.shake = Ombrel::PlayerController::PlayerDie->Subscribe([] { page.host->ShowDeath(); });
        thePage = &page;
        emscripten_set_main_loop(Frame, 0, false);
        return 0;
    } catch (const data::DataError& e) {
        std::cerr << "game: bad data: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "game: " << e.what() << "\n";
        return 1;
    }
}
