#include "app/Options.h"

#include "app/TextParse.h"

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
           "            [--bot] [--record FILE] [--replay FILE]   (the bot also plays in the window)\n"
           "            (--record: headless with --bot, or the window; a recorded run starts from\n"
           "             an empty store and replays headless with --replay)\n"
           "            [--screenshot FILE.png]   (window: write the frame after --frames N)\n";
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
        } else if (a == "--record") {
            o.record = value();
        } else if (a == "--replay") {
            o.replay = value();
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    if (!o.replay.empty() && !o.headless) throw UsageError("--replay needs --headless");
    if (o.bot && (!o.replay.empty() || !o.script.empty())) throw UsageError("--bot plays alone (no --replay or --script)");
    if (!o.record.empty() && o.headless && !o.bot) throw UsageError("--record needs --bot or the window");
    if (!o.replay.empty() && !o.script.empty()) throw UsageError("--replay plays alone (no --script)");
    if (!o.screenshot.empty() && (o.headless || !o.frames))
        throw UsageError("--screenshot needs the window and --frames N");
    return o;
}

}  // namespace app
