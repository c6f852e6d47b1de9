#include "app/Script.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/TextParse.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "platform/Registry.h"
#include "scene/StateDump.h"

namespace app {

namespace {

template <typename T>
T Parse(const std::string& text, const char* what) {
    std::optional<T> v = ParseNumber<T>(text);
    if (!v) throw std::invalid_argument(std::string("expected ") + what + ", got \"" + text + "\"");
    return *v;
}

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
    auto& settings = *platform::Registry().settings;
    if (w[2] == "int") {
        settings.SetInt(w[1], Parse<int32_t>(w[3], "an integer"));
    } else if (w[2] == "float") {
        const float value = Parse<float>(w[3], "a finite number");
        if (!std::isfinite(value))
            throw std::invalid_argument("expected a finite number, got \"" + w[3] + "\"");
        settings.SetFloat(w[1], value);
    } else if (w[2] == "string") {
        settings.SetString(w[1], w[3]);
    } else {
        throw std::invalid_argument("unknown type \"" + w[2] + "\" (int, float or string)");
    }
}

void RunLine(Session& session, const std::vector<std::string>& w, std::ostream& out, float frameTime) {
    engine::World& world = session.world();
    const std::string& cmd = w[0];
    if (cmd == "frames") {
        NeedWords(w, 2, "frames N");
        const int64_t n = Parse<int64_t>(w[1], "a non-negative integer");
        if (n < 0) throw std::invalid_argument("expected a non-negative integer, got \"" + w[1] + "\"");
        for (int64_t i = 0; i < n; ++i) session.Step(frameTime);
    } else if (cmd == "tap") {
        NeedWords(w, 1, "tap");
        engine::Input::QueuePrimaryPress();
    } else if (cmd == "back") {
        NeedWords(w, 1, "back");
        engine::Input::QueueBackRelease();
    } else if (cmd == "press") {
        NeedWords(w, 2, "press NAME");
        Press(world, w[1]);
    } else if (cmd == "call") {
        if (w.size() < 2) throw std::invalid_argument("usage: call Class.Operation [args]");
        std::vector<std::string> args(w.begin() + 2, w.end());
        if (!world.operations().Call(w[1], args)) throw std::invalid_argument("unknown operation \"" + w[1] + "\"");
    } else if (cmd == "store") {
        Store(w);
    } else if (cmd == "dump") {
        NeedWords(w, 1, "dump");
        out << scene::DumpState(world).dump() << "\n";
    } else {
        throw std::invalid_argument("unknown command \"" + cmd + "\"");
    }
}

}  // namespace

void RunScript(Session& session, std::istream& script, std::ostream& out, float frameTime) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::vector<std::string> w = SplitWords(line);
        if (w.empty() || w[0][0] == '#') continue;
        try {
            RunLine(session, w, out, frameTime);
        } catch (const std::invalid_argument& e) {
            throw ScriptError("script line " + std::to_string(number) + ": " + e.what());
        }
    }
}

}  // namespace app
