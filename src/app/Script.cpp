/*
 * Drives a running Session from a text script, one command per line. RunScript splits each line
 * and passes it to RunLine, which either acts at once or, for frames and steer, advances the game
 * through StepFrames. Time moves only in those two commands, so input queued by other lines waits
 * for the next of them. The helpers report mistakes as std::invalid_argument without knowing where
 * they are, and RunScript adds the line number and rethrows them as ScriptError.
 */
#include "app/Script.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/TextParse.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "player/PlayerController.h"
#include "scene/StateDump.h"

namespace app {

namespace {

template <typename T>
T Parse(const std::string& text, const char* what) {
    // The text in what completes the sentence "expected ...", so callers pass a phrase such as "a
    // button number".
    std::optional<T> v = ParseNumber<T>(text);
    if (!v) throw std::invalid_argument(std::string("expected ") + what + ", got \"" + text + "\"");
    return *v;
}

// Clicks the button directly by its object's name, with no pointer position involved. A missing
// object, an object without a button and a button that refuses the click each get their own
// message.
void Press(engine::World& world, const std::string& name) {
    engine::GameObject* go = world.Find(name);
    if (!go) throw std::invalid_argument("no visible object called \"" + name + "\"");
    auto* button = go->GetComponent<engine::Button>();
    if (!button) throw std::invalid_argument("\"" + name + "\" is not a button");
    if (!button->Click()) throw std::invalid_argument("button \"" + name + "\" cannot be clicked now");
}

// A line that takes no more words than its command.
void NeedWords(const std::vector<std::string>& w, std::size_t count, const char* usage) {
    if (w.size() != count) throw std::invalid_argument(std::string("usage: ") + usage);
}

void Store(const std::vector<std::string>& w) {
    if (w.size() != 4) throw std::invalid_argument("usage: store KEY int|float|string VALUE");
    // This is the settings store the running game uses, so the value is written into it in the
    // middle of the run.
    auto& settings = *platform::Registry().settings;
    if (w[2] == "int") {
        settings.SetInt(w[1], Parse<int32_t>(w[3], "an integer"));
    } else if (w[2] == "float") {
        const float value = Parse<float>(w[3], "a finite number");
        // Checked separately from parsing, so that an infinity or NaN cannot reach the store.
        if (!std::isfinite(value))
            throw std::invalid_argument("expected a finite number, got \"" + w[3] + "\"");
        settings.SetFloat(w[1], value);
    } else if (w[2] == "string") {
        settings.SetString(w[1], w[3]);
    } else {
        throw std::invalid_argument("unknown type \"" + w[2] + "\" (int, float or string)");
    }
}

platform::DesktopRuntime& Desktop() {
    // The desktop services are optional in the registry. Going through this function turns their
    // absence into an ordinary script error before anything is dereferenced.
    const auto& desktop = platform::Registry().desktop;
    if (!desktop) throw std::invalid_argument("this run has no desktop services");
    return *desktop;
}

void Ads(const std::vector<std::string>& w) {
    if (w.size() != 4 || w[1] != "fill" || (w[3] != "on" && w[3] != "off"))
        throw std::invalid_argument("usage: ads fill banner|interstitial|rewarded|all on|off");
    platform::HouseAdOptions& ads = Desktop().options.houseAds;
    bool on = w[3] == "on";
    const std::string& kind = w[2];
    // The kind is checked before any switch is changed, so a misspelt one leaves all three as they
    // were. "ads fill all off" passes each of the three tests below and clears every fill flag.
    if (kind != "banner" && kind != "interstitial" && kind != "rewarded" && kind != "all")
        throw std::invalid_argument("unknown advertisement kind \"" + kind + "\"");
    if (kind == "banner" || kind == "all") ads.bannerFill = on;
    if (kind == "interstitial" || kind == "all") ads.interstitialFill = on;
    if (kind == "rewarded" || kind == "all") ads.rewardedFill = on;
}

void DialogCommand(const std::vector<std::string>& w, std::ostream& out) {
    platform::DialogStack& dialogs = Desktop().dialogs;
    if (w.size() == 1) {
        const platform::Dialog* top = dialogs.Top();
        // With no dialog open this stays an empty object, so a bare "dialog" still prints one
        // line, {}, for a reader to parse.
        nlohmann::json j = nlohmann::json::object();
        if (top)
            j = {{"kind", top->kind}, {"title", top->title},     {"message", top->message},
                 {"rows", top->rows}, {"buttons", top->buttons}, {"countdown", top->countdown}};
        out << j.dump() << "\n";
        return;
    }
    if (w.size() != 3 || w[1] != "choose") throw std::invalid_argument("usage: dialog [choose N]");
    int button = Parse<int>(w[2], "a button number");
    // Tested before Choose so that "no dialog is open" can be told apart from a button that the
    // open dialog refuses.
    if (!dialogs.Top()) throw std::invalid_argument("no dialog is open");
    if (!dialogs.Choose(button))
        throw std::invalid_argument("button " + w[2] + " of the dialog cannot be chosen now");
}

// What a script keeps from line to line: the bot that does the turning of `steer` lines, and the
// frames stepped so far.
struct ScriptState {
    // Kept for the whole script, so consecutive steer lines go on with the same bot and do not
    // start a new one each time.
    Bot steerer;
    int64_t frame = 0;
};

// Steps n frames; with a steerer, the bot turns the column before each frame of a run.
void StepFrames(Session& session, ScriptState& state, const std::vector<std::string>& w, float frameTime,
                const ScriptStep& step, bool steer) {
    NeedWords(w, 2, steer ? "steer N" : "frames N");
    const int64_t n = Parse<int64_t>(w[1], "a non-negative integer");
    if (n < 0) throw std::invalid_argument("expected a non-negative integer, got \"" + w[1] + "\"");
    // The script's frame counter moves with each step, steered or not. After "frames 30", a "steer
    // 10" hands the bot frames 30 to 39. A count of 0 steps nothing.
    for (int64_t i = 0; i < n; ++i, ++state.frame) {
        if (steer) state.steerer.SteerFrame(session.world(), state.frame);
        // A caller's step function takes the place of session.Step, so it has to advance the
        // session itself.
        if (step)
            step(frameTime);
        else
            session.Step(frameTime);
    }
}

void RunLine(Session& session, ScriptState& state, const std::vector<std::string>& w, std::ostream& out,
             float frameTime, const ScriptStep& step) {
    engine::World& world = session.world();
    const std::string& cmd = w[0];
    if (cmd == "frames" || cmd == "steer") {
        StepFrames(session, state, w, frameTime, step, cmd == "steer");
    } else if (cmd == "tap") {
        NeedWords(w, 1, "tap");
        engine::Input::QueuePrimaryPress();
    } else if (cmd == "die") {
        // As when a branch of another colour is hit: the run pauses on the game-over screen.
        Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
        // Without a game manager or a figure nobody can die, so the death event is raised directly
        // and its listeners still hear of it.
        if (Ombrel::PlayerController* figure = gm ? gm->playerController.Get() : nullptr)
            figure->Die(nullptr);
        else
            Ombrel::PlayerController::PlayerDie->Invoke();
    } else if (cmd == "back") {
        NeedWords(w, 1, "back");
        engine::Input::QueueBackRelease();
    } else if (cmd == "press") {
        NeedWords(w, 2, "press NAME");
        Press(world, w[1]);
    } else if (cmd == "call") {
        if (w.size() < 2) throw std::invalid_argument("usage: call Class.Operation [args]");
        // The size check above makes begin() + 2 valid. With exactly two words it equals end(),
        // and the operation gets an empty argument list.
        std::vector<std::string> args(w.begin() + 2, w.end());
        if (!world.operations().Call(w[1], args))
            throw std::invalid_argument("unknown operation \"" + w[1] + "\"");
    } else if (cmd == "store") {
        Store(w);
    } else if (cmd == "ads") {
        Ads(w);
    } else if (cmd == "dialog") {
        DialogCommand(w, out);
    } else if (cmd == "dump") {
        NeedWords(w, 1, "dump");
        out << scene::DumpState(world).dump() << "\n";
    } else {
        throw std::invalid_argument("unknown command \"" + cmd + "\"");
    }
}

}  // namespace

void RunScript(Session& session, std::istream& script, std::ostream& out, float frameTime,
               const ScriptStep& step) {
    std::string line;
    // One state serves all lines, which is what carries the frame count from one command to the
    // next.
    ScriptState state;
    for (int number = 1; std::getline(script, line); ++number) {
        std::vector<std::string> w = SplitWords(line);
        if (w.empty() || w[0][0] == '#') continue;
        try {
            RunLine(session, state, w, out, frameTime, step);
        } catch (const std::invalid_argument& e) {
            throw ScriptError("script line " + std::to_string(number) + ": " + e.what());
        }
    }
}

}  // namespace app
