#include "app/Options.h"

#include "app/TextParse.h"
#include "app/WallClock.h"

namespace app {

namespace {

template <typename T>
T Number(const std::string& option, const std::string& text) {
    std::optional<T> value = ParseNumber<T>(text);
    if (!value) throw UsageError(option + " expects a number, got \"" + text + "\"");
    return *value;
}

}  // namespace

const char* UsageText() {
    return "usage: game [--headless] [--frames N] [--seed S] [--frame-time SECONDS]\n"
           "            [--script FILE] [--data-dir DIR] [--memory-store]\n"
           "            [--bot [--level N] [--record FILE]] [--replay FILE]   (the bot also plays in the window)\n"
           "            (--bot plays on a fresh store, or on the one in --data-dir DIR when given)\n"
           "            [--screenshot FILE.png]   (window: write the frame after --frames N or the script)\n"
           "            [--now YYYY-MM-DDTHH:MM:SSZ]   (the wall clock starts there, for the daily reward)\n"
           "            [--list-buttons]   (every button and every operation a script can call)\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " expects a value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            o.frames = Number<int64_t>(a, value());
            if (*o.frames < 0) throw UsageError("--frames must not be negative");
        } else if (a == "--seed") {
            o.seed = Number<uint64_t>(a, value());
        } else if (a == "--frame-time") {
            o.frameTime = Number<float>(a, value());
            if (!IsFrameTime(o.frameTime)) throw UsageError("--frame-time must be in (0, 0.25]");
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--memory-store") {
            o.memoryStore = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--level") {
            o.level = Number<int>(a, value());
            if (*o.level < 1) throw UsageError("--level must be 1 or more");
        } else if (a == "--record") {
            o.record = value();
        } else if (a == "--replay") {
            o.replay = value();
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--now") {
            o.now = value();
            if (!ParseUtcInstant(o.now)) throw UsageError("--now expects a UTC time like 2026-12-24T10:00:00Z, got \"" + o.now + "\"");
        } else if (a == "--list-buttons") {
            o.listButtons = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    if (!o.replay.empty() && !o.headless) throw UsageError("--replay needs --headless");
    if (!o.record.empty() && !o.headless) throw UsageError("--record needs --headless");
    if (o.bot && (!o.replay.empty() || !o.script.empty())) throw UsageError("--bot plays alone (no --replay or --script)");
    if (!o.record.empty() && !o.bot) throw UsageError("--record needs --bot");
    if (o.level && !o.bot) throw UsageError("--level needs --bot");
    if (!o.replay.empty() && !o.script.empty()) throw UsageError("--replay plays alone (no --script)");
    if (!o.screenshot.empty() && (o.headless || (!o.frames && o.script.empty())))
        throw UsageError("--screenshot needs the window and --frames N or --script FILE");
    return o;
}

}  // namespace app
