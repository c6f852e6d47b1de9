#include "app/WindowMain.h"

#include <optional>

#include "app/Bot.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/Bot.h"
#include "app/Script.h"
#include "app/Session.h"
#include "data/DataError.h"
#include "frontend/Host.h"
#include "platform/Registry.h"
#include "scene/Tuning.h"

namespace app {

namespace {

// A frame never counts as longer than this: after a stall the game goes on, it does not jump.
constexpr float MAX_FRAME_TIME = 0.1f;
// Without vsync (the offscreen driver, some drivers) the loop paces itself to this.
constexpr double FALLBACK_FRAME_SECONDS = 1.0 / 60.0;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<frontend::ClipSpec> ClipsFromData() {
    std::vector<frontend::ClipSpec> clips;
    for (const auto& [sound, clip] : scene::LoadSoundTuning().sounds)
        clips.push_back({sound, clip.clip, clip.volume, clip.length});
    return clips;
}

bool QuitRequested() {
    return platform::Registry().application->IsQuitRequested();
}

// With OMBREL_TRACE_START set, the start's milestones go to stderr (to measure the start on a machine).
class StartTrace {
public:
    StartTrace() : on_(std::getenv("OMBREL_TRACE_START") != nullptr), start_(Now()) {}
    void Mark(const char* what) {
        if (on_)
            std::cerr << "game: " << what << " after " << static_cast<int>((Now() - start_) * 1000)
                      << " ms\n";
    }

private:
    bool on_;
    double start_;
};

// Steps and draws until the window closes, the game quits, or --frames N frames are drawn.
int Play(frontend::Host& host, Session& session, const Options& options, StartTrace& trace) {
    // With --frames the game advances by --frame-time per frame, so a picture can be made again.
    const bool fixedStep = options.frames.has_value();
    int64_t drawn = 0;
    double last = Now();
    // With --bot the bot plays in the window, as a demo.
    std::optional<Bot> bot;
    if (options.bot) bot.emplace();
    if (options.frames && *options.frames == 0) {
        host.UpdateScreenSize();
        host.Draw(session.world());
        if (!options.screenshot.empty() && !host.SaveScreenshot(options.screenshot)) return 1;
        return 0;
    }
    while (true) {
        frontend::Host::Events events = host.PollEvents();
        if (events.quit || QuitRequested()) return 0;
        if (events.background) session.world().SendApplicationPause(true);
        if (events.foreground) {
            session.world().SendApplicationPause(false);
            last = Now();
        }
        // In the background the game is not stepped, as a phone app is paused.
        if (host.inBackground()) {
            host.WaitForEvent(100);
            continue;
        }
        double now = Now();
        float dt =
            fixedStep ? options.frameTime : std::clamp(static_cast<float>(now - last), 0.0f, MAX_FRAME_TIME);
        last = now;
        host.UpdateScreenSize();
        if (bot) bot->BeforeFrame(session.world(), drawn);
        session.Step(dt);
        if (bot) bot->AfterFrame();
        if (QuitRequested()) return 0;
        host.Draw(session.world());
        ++drawn;
        if (drawn == 1) trace.Mark("first frame drawn");
        if (options.frames && drawn >= *options.frames) {
            if (!options.screenshot.empty() && !host.SaveScreenshot(options.screenshot)) {
                std::cerr << "game: cannot write " << options.screenshot << "\n";
                return 1;
            }
            host.Present();
            return 0;
        }
        host.Present();
        if (drawn == 1) {
            trace.Mark("first frame on screen");
            host.StartDeferred();
        }
        if (!host.window().vsync() && !fixedStep) {
            double spare = FALLBACK_FRAME_SECONDS - (Now() - now);
            if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    }
}

// Runs the script in the window: every frame is drawn and shown; --screenshot writes the last one.
int PlayScript(frontend::Host& host, Session& session, const Options& options) {
    std::ifstream in(options.script);
    if (!in) {
        std::cerr << "game: cannot read " << options.script << "\n";
        return 2;
    }
    RunScript(session, in, std::cout, options.frameTime, [&](float dt) {
        host.PollEvents();
        host.UpdateScreenSize();
        session.Step(dt);
        host.Draw(session.world());
        host.Present();
    });
    host.UpdateScreenSize();
    host.Draw(session.world());
    if (!options.screenshot.empty() && !host.SaveScreenshot(options.screenshot)) {
        std::cerr << "game: cannot write " << options.screenshot << "\n";
        return 1;
    }
    return 0;
}

// A window nobody can see is said, never silent: asked for by SDL_VIDEODRIVER it is noted, and chosen
// by SDL for want of a display it stops the game with what to do instead. 0 to go on, else the status.
int CheckVideoDriver() {
    const std::string driver = frontend::Window::VideoDriver();
    if (frontend::Window::DriverShowsWindow(driver)) return 0;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && asked[0] != '\0') {
        std::cerr << "game: video driver '" << driver << "': the window is drawn in memory and not shown\n";
        return 0;
    }
    std::cerr << "game: no display to show the window on (SDL fell back to the '" << driver
              << "' video driver). Run with --headless to play without a window, or set "
                 "SDL_VIDEODRIVER=offscreen to draw an unseen window (for --screenshot).\n";
    return 2;
}

}  // namespace

int RunWindowed(const Options& options) {
    try {
        StartTrace trace;
        frontend::HostOptions hostOptions;
        hostOptions.clips = ClipsFromData();
        frontend::Host host(std::move(hostOptions));
        trace.Mark("window open");
        if (int refused = CheckVideoDriver()) return refused;
        std::string warning;
        // The bot's demo plays on a store of its own, as it does headless.
        Session session(options.bot ? BotSessionOptions(options) : options, &warning, [&](platform::Services& s) {
            host.InstallServices(s);
            if (options.bot) PrepareBotStore(s, options);
        });
        if (!warning.empty()) std::cerr << "game: " << warning << "\n";
        trace.Mark("scene built");
        if (!options.script.empty()) return PlayScript(host, session, options);
        return Play(host, session, options, trace);
    } catch (const ScriptError& e) {
        std::cerr << "game: " << e.what() << "\n";
        return 4;
    } catch (const data::DataError& e) {
        std::cerr << "game: bad data: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "game: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
