#include "app/WindowMain.h"

#include <array>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/Bot.h"
#include "app/FixedStep.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/WindowRecord.h"
#include "data/DataError.h"
#include "frontend/Host.h"
#include "platform/Registry.h"
#include "player/PlayerController.h"
#include "scene/Tuning.h"

namespace app {

namespace {

// The most game time the clock may owe after a stall: the game goes on, it does not race.
constexpr double MAX_BEHIND_SECONDS = 0.1;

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

// With OMBREL_TRACE_START set, the start's milestones go to stderr (to measure the start on a
// machine): "game: <milestone> after <ms> ms", one line each, from any thread.
class StartTrace {
public:
    StartTrace() : on_(std::getenv("OMBREL_TRACE_START") != nullptr), start_(Now()) {}
    void Mark(const char* what) const {
        if (!on_) return;
        char line[160];
        std::snprintf(line, sizeof line, "game: %s after %.1f ms\n", what, (Now() - start_) * 1000);
        std::cerr << line;
    }
    bool on() const { return on_; }

private:
    bool on_;
    double start_;
};

// Steps and draws until the window closes, the game quits, or --frames N frames are drawn.
class Loop {
public:
    Loop(frontend::Host& host, Session& session, const Options& options, StartTrace& trace)
        : host_(host),
          session_(session),
          options_(options),
          trace_(trace),
          clock_(options.frameTime, MAX_BEHIND_SECONDS) {
        if (options.bot) bot_.emplace(SettingsForPolicy(options.botPolicy, options.seed, options.frameTime));
        if (!options.record.empty()) record_.emplace(session.world());
    }

    int Run() {
        if (options_.frames && *options_.frames == 0) {
            host_.UpdateScreenSize();
            host_.Draw(session_.world());
            return !options_.screenshot.empty() && !host_.SaveScreenshot(options_.screenshot) ? 1 : 0;
        }
        int code = Frames();
        if (record_ && !WriteRecord()) return 1;
        return code;
    }

private:
    // With --frames the game advances one step per drawn frame, so a picture can be made again.
    bool OneStepPerFrame() const { return options_.frames.has_value(); }

    int Frames() {
        double last = Now();
        while (true) {
            double frameStart = Now();
            frontend::Host::Events events = host_.PollEvents();
            if (events.quit || QuitRequested()) return 0;
            if (events.background) session_.world().SendApplicationPause(true);
            if (events.foreground) session_.world().SendApplicationPause(false);
            // In the background the game is not stepped and nothing is drawn, as a phone app is paused.
            if (host_.inBackground()) {
                host_.WaitForEvent(100);
                last = Now();
                clock_.Reset();
                continue;
            }
            int steps = OneStepPerFrame() ? 1 : clock_.Advance(frameStart - last);
            last = frameStart;
            host_.UpdateScreenSize();
            for (int i = 0; i < steps; ++i) {
                host_.RememberStep();
                StepGame();
                if (QuitRequested()) return 0;
            }
            // Between steps the picture is blended from the step before to the last one; with one
            // step per frame it is the last step exactly.
            host_.Draw(session_.world(), OneStepPerFrame() ? 1.0f : static_cast<float>(clock_.alpha()));
            ++drawn_;
            if (drawn_ == 1) trace_.Mark("first frame drawn");
            if (drawn_ == 2) trace_.Mark("second frame drawn");
            if (options_.frames && drawn_ >= *options_.frames) {
                if (!options_.screenshot.empty() && !host_.SaveScreenshot(options_.screenshot)) {
                    std::cerr << "game: cannot write " << options_.screenshot << "\n";
                    return 1;
                }
                host_.Present();
                return 0;
            }
            host_.Present();
            if (drawn_ == 1) {
                trace_.Mark("first frame on screen");
                host_.StartDeferred();
            }
            if (OneStepPerFrame()) continue;  // as fast as it goes: no time to spare
            // Swaps that do not wait for the display (as measured) are paced by sleeping. Either
            // way the display sets the pace: work the renderer put off goes into that time.
            const frontend::FramePacer& pacer = host_.window().pacer();
            double spare = pacer.SleepAfter(Now() - frameStart);
            if ((spare > 0 || pacer.swapsBlock()) && host_.UseSpareTime()) {
                trace_.Mark("put-off drawing work done in spare time");
                spare = pacer.SleepAfter(Now() - frameStart);
            }
            if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    }

    // One fixed game step, with the demo bot's input and the record of the player's.
    void StepGame() {
        if (bot_) bot_->BeforeFrame(session_.world(), steps_);
        if (record_) record_->BeforeStep(steps_);
        session_.Step(options_.frameTime);
        if (bot_) bot_->AfterFrame();
        ++steps_;
    }

    bool WriteRecord() {
        std::ofstream file(options_.record);
        Replay replay = record_->ToReplay(options_.seed, options_.frameTime, steps_);
        replay.now = options_.now;
        WriteReplay(file, replay);
        if (file) return true;
        std::cerr << "game: cannot write replay " << options_.record << "\n";
        return false;
    }

    frontend::Host& host_;
    Session& session_;
    const Options& options_;
    StartTrace& trace_;
    FixedStep clock_;
    std::optional<Bot> bot_;
    std::optional<WindowRecord> record_;
    int64_t drawn_ = 0;
    int64_t steps_ = 0;
};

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

// The device's clock now, in the form --now takes.
std::string UtcNowText() {
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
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
        // The bot's demo plays on a store of its own, as it does headless. A recorded run starts from
        // an empty store and a known wall clock, so that it replays the same headless.
        Options o = options.bot ? BotSessionOptions(options) : options;
        if (!o.record.empty()) {
            o.memoryStore = true;
            if (o.now.empty()) o.now = UtcNowText();
        }
        frontend::HostOptions hostOptions;
        hostOptions.clips = ClipsFromData();
        if (options.windowSize) {
            hostOptions.window.width = options.windowSize->width;
            hostOptions.window.height = options.windowSize->height;
        }
        if (options.safeArea)
            hostOptions.safeArea = frontend::SafeArea{
                static_cast<float>(options.safeArea->left), static_cast<float>(options.safeArea->top),
                static_cast<float>(options.safeArea->right), static_cast<float>(options.safeArea->bottom)};
        if (trace.on()) hostOptions.mark = [&trace](const char* what) { trace.Mark(what); };
        // The game's data, store and scene are made on a worker while the window and its GL
        // context open; the host joins it before it is done, and from then on the session is
        // this thread's alone.
        std::string warning;
        std::unique_ptr<Session> made;
        frontend::Host host(std::move(hostOptions), [&](frontend::Host& opening) {
            made = std::make_unique<Session>(o, &warning, [&](platform::Services& s) {
                opening.InstallServices(s);
                if (options.bot) PrepareBotStore(s, options);
            });
            trace.Mark("data, store and scene made (worker)");
        });
        // The game goes before the window, as it came after it.
        struct EndSessionFirst {
            std::unique_ptr<Session>& session;
            StartTrace& trace;
            ~EndSessionFirst() {
                trace.Mark("exit: game ending");
                session.reset();
                trace.Mark("exit: game ended");
            }
        } endSessionFirst{made, trace};
        Session& session = *made;
        if (int refused = CheckVideoDriver()) return refused;
        if (!warning.empty()) std::cerr << "game: " << warning << "\n";
        const std::array<float, 4>& inset = session.tuning().screens.safeArea;
        host.SetReferenceSafeArea({inset[0], inset[1], inset[2], inset[3]});
        host.SetMinTouchSize(session.tuning().screens.minTouchSize);
        // The figure's death jolts the picture for a moment.
        engine::Subscription shake =
            Ombrel::PlayerController::PlayerDie->Subscribe([&host] { host.ShowDeath(); });
        int code = o.script.empty() ? Loop(host, session, o, trace).Run() : PlayScript(host, session, o);
        // The sound card takes a while to close: it does so while the game and the window go.
        host.CloseSound();
        return code;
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
