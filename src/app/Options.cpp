/*
 * Turns the argument list into an Options value in two stages. ParseOptions walks the words once
 * from left to right, and the small parsers above it turn a value's text into a number, size or
 * set of insets. When the last word is read, CheckCombinations judges the finished Options
 * together with the set of option names that were given, so the order of options on the command
 * line does not matter. Both stages report a problem by throwing UsageError, and the first problem
 * found is the one the user sees.
 */
#include "app/Options.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include "app/TextParse.h"
#include "app/WallClock.h"

namespace app {

namespace {

// Options that take a count or a seed: digits only, no sign.
template <typename T>
T NonNegativeInteger(const std::string& option, const std::string& text) {
    // T sets the accepted range as well as the result's type: --seed parses as uint64_t and so
    // reaches twice as far as --frames, which parses as int64_t.
    std::optional<T> value = ParseNumber<T>(text);
    bool negative = false;
    // Only a signed T can hold a value below zero. For uint64_t the test is left out at compile
    // time, where it could never be true.
    if constexpr (std::is_signed_v<T>) negative = value && *value < 0;
    if (!value || negative)
        throw UsageError(option + " expects a non-negative integer, got \"" + text + "\"");
    return *value;
}

float FrameTime(const std::string& option, const std::string& text) {
    std::optional<float> value = ParseNumber<float>(text);
    // The empty result is tested first, because the range check dereferences the value.
    if (!value || !IsFrameTime(*value))
        throw UsageError(option + " expects a number of seconds in (0, 0.25], got \"" + text + "\"");
    return *value;
}

// "540x960": two whole numbers from 64 to 8192 (a window smaller than a stamp or larger than any
// screen is a typing mistake).
WindowSize ParseWindowSize(const std::string& option, const std::string& text) {
    // For "540x960" the x is at index 3, so the width is read from "540" and the height from
    // "960". With no x both optionals stay empty, and the check below refuses the text before it
    // dereferences either one.
    size_t x = text.find('x');
    std::optional<int> w, h;
    if (x != std::string::npos) {
        w = ParseNumber<int>(text.substr(0, x));
        h = ParseNumber<int>(text.substr(x + 1));
    }
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192)
        throw UsageError(option + " expects WIDTHxHEIGHT from 64 to 8192, like 1080x2400, got \"" + text +
                         "\"");
    return {*w, *h};
}

// "0,88,0,34": four non-negative whole numbers of pixels.
SafeInsets ParseSafeInsets(const std::string& option, const std::string& text) {
    std::vector<int> v;
    size_t start = 0;
    for (;;) {
        // Traced on "0,88,0,34": the commas at 1, 4 and 6 give "0", "88" and "0", and the last
        // search finds none. The length then passed to substr is still far larger than the text,
        // so it takes the rest, "34". After a trailing comma start equals the text's length, which
        // substr accepts and answers with an empty field.
        size_t comma = text.find(',', start);
        std::optional<int> n = ParseNumber<int>(text.substr(start, comma - start));
        // A bad field only ends the loop here. The check after it throws, so there is one message
        // for every kind of mistake.
        if (!n || *n < 0 || *n > 4096) break;
        v.push_back(*n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The size alone is not enough. In "0,88,0,34,x" the loop stops at the x with four good values
    // already stored, and only the count of four commas shows that something followed them.
    if (v.size() != 4 || std::count(text.begin(), text.end(), ',') != 3)
        throw UsageError(option + " expects LEFT,TOP,RIGHT,BOTTOM pixels, like 0,88,0,34, got \"" + text +
                         "\"");
    return {v[0], v[1], v[2], v[3]};
}

// What the command line combined, checked once every option is read.
void CheckCombinations(const Options& o, const std::set<std::string>& given) {
    // The rules run from top to bottom and later ones lean on earlier ones. Recording a replay,
    // for example, has no rule of its own: --replay needs --headless, a headless --record needs
    // --bot, and --bot excludes --replay, so each way of combining them is refused.
    if (!o.replay.empty() && !o.headless) throw UsageError("--replay needs --headless");
    if (o.bot && (!o.replay.empty() || !o.script.empty()))
        throw UsageError("--bot plays alone (no --replay or --script)");
    if (!o.record.empty() && o.headless && !o.bot) throw UsageError("--record needs --bot or the window");
    if (o.level && !o.bot && o.report.empty()) throw UsageError("--level needs --bot or --report");
    if (!o.report.empty() &&
        (!o.headless || o.bot || !o.replay.empty() || !o.script.empty() || !o.record.empty()))
        throw UsageError(
            "--report needs --headless and plays alone (no --bot, --replay, --script or --record)");
    // The names given are looked up because the values cannot tell: "--runs 20" leaves Options
    // just as it was by default.
    for (const char* reportOnly : {"--runs", "--jobs"})
        if (o.report.empty() && given.count(reportOnly))
            throw UsageError(std::string(reportOnly) + " needs --report");
    // Zero passes the parser for non-negative integers, so it is refused here. Zero stays valid
    // for --jobs, where it means one worker per core.
    if (!o.report.empty() && o.runs < 1) throw UsageError("--runs must be 1 or more");
    if (!o.replay.empty() && !o.script.empty()) throw UsageError("--replay plays alone (no --script)");
    // A replay runs with the seed and frame time it recorded, against an empty store in memory.
    for (const char* ignored : {"--seed", "--frame-time", "--data-dir", "--memory-store", "--now"}) {
        if (!o.replay.empty() && given.count(ignored))
            throw UsageError(std::string("--replay plays with what it recorded (no ") + ignored + ")");
    }
    if (o.memoryStore && !o.dataDir.empty())
        throw UsageError("--memory-store keeps nothing on disk (no --data-dir)");
    if (o.headless && (o.windowSize || o.safeArea))
        throw UsageError("--window-size and --safe-area shape the window (not with --headless)");
    // A screenshot needs a defined last frame, which either a frame count or the end of a script
    // provides.
    if (!o.screenshot.empty() && (o.headless || (!o.frames && o.script.empty())))
        throw UsageError("--screenshot needs the window and --frames N or --script FILE");
}

}  // namespace

// This text is kept by hand and ParseOptions does not read it. A new option needs a field in
// Options, a branch in ParseOptions and its line here.
const char* UsageText() {
    return "usage: game [--headless] [--frames N] [--seed S] [--frame-time SECONDS]\n"
           "            [--script FILE] [--data-dir DIR] [--memory-store]\n"
           "            [--bot [perfect|never-tap|human] [--level N]] [--record FILE] [--replay FILE]\n"
           "            (the bot also plays in the window; a policy says how well it plays)\n"
           "            [--report FILE.csv [--runs N] [--jobs N] [--level N]]   (headless: every level,\n"
           "             or the one of --level, with every policy, N seeded runs each; the balance CSV)\n"
           "            (--bot plays on a fresh store, or on the one in --data-dir DIR when given)\n"
           "            (--record: headless with --bot, or the window; a recorded run starts from\n"
           "             an empty store and replays headless with --replay)\n"
           "            [--screenshot FILE.png]   (window: write the frame after --frames N or the script)\n"
           "            [--now YYYY-MM-DDTHH:MM:SSZ]   (the wall clock starts there, for the daily reward)\n"
           "            [--window-size WxH]   (window: its size, 540x960 unless told; 1920x1080 for "
           "landscape)\n"
           "            [--safe-area L,T,R,B]   (window: pixels at the edges the UI keeps clear of, as a\n"
           "             notch or a gesture bar would; data/screens.json \"safeArea\" otherwise)\n"
           "            [--list-buttons]   (every button and every operation a script can call)\n";
}

// Starts from the defaults in Options and overwrites just the fields whose options appear. The
// result is returned only after the combinations have passed too, so a caller never gets a
// half-checked one.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The last of two would silently win; say so instead.
        if (a.rfind("--", 0) == 0 && !given.insert(a).second) throw UsageError(a + " is given twice");
        // Takes the next word as the option's value and moves i past it, so the loop does not read
        // that word as an option. The reference a was bound before i moved and still names the
        // option, which keeps the error messages right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " expects a value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            o.frames = NonNegativeInteger<int64_t>(a, value());
        } else if (a == "--seed") {
            o.seed = NonNegativeInteger<uint64_t>(a, value());
        } else if (a == "--frame-time") {
            o.frameTime = FrameTime(a, value());
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--memory-store") {
            o.memoryStore = true;
        } else if (a == "--bot") {
            o.bot = true;
            // An optional policy name follows; an option or nothing keeps the classic bot.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                std::optional<BotPolicy> policy = ParseBotPolicy(args[i + 1]);
                if (!policy)
                    throw UsageError("--bot plays perfect, never-tap or human, got \"" + args[i + 1] + "\"");
                o.botPolicy = *policy;
                // The policy's word is used up only once it has been recognised.
                ++i;
            }
        } else if (a == "--report") {
            o.report = value();
        } else if (a == "--runs") {
            o.runs = NonNegativeInteger<int>(a, value());
        } else if (a == "--jobs") {
            o.jobs = NonNegativeInteger<int>(a, value());
        } else if (a == "--level") {
            o.level = NonNegativeInteger<int>(a, value());
            // The number parser lets 0 through, but levels count from 1.
            if (*o.level < 1) throw UsageError("--level must be 1 or more");
        } else if (a == "--record") {
            o.record = value();
        } else if (a == "--replay") {
            o.replay = value();
        } else if (a == "--screenshot") {
            o.screenshot = value();
        } else if (a == "--now") {
            o.now = value();
            // The parsed instant is used only as a check. The text itself is kept, so it can be
            // handed on in the form in which it was typed.
            if (!ParseUtcInstant(o.now))
                throw UsageError("--now expects a UTC time like 2026-12-24T10:00:00Z, got \"" + o.now + "\"");
        } else if (a == "--window-size") {
            o.windowSize = ParseWindowSize(a, value());
        } else if (a == "--safe-area") {
            o.safeArea = ParseSafeInsets(a, value());
        } else if (a == "--list-buttons") {
            o.listButtons = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    CheckCombinations(o, given);
    return o;
}

}  // namespace app
