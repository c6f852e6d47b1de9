#include "app/Replay.h"

#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/Options.h"
#include "app/Session.h"
#include "app/TextParse.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace app {

namespace {

constexpr const char* MAGIC = "ombrel-replay";
constexpr int VERSION = 1;
constexpr int EXIT_HASH_DIFFERS = 5;

std::string HashText(uint64_t hash) {
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

template <typename T>
T Number(const std::string& text, int line, int base = 10) {
    std::optional<T> v = ParseNumber<T>(text, base);
    if (!v)
        throw ReplayError("replay line " + std::to_string(line) + ": expected a number, got \"" + text +
                          "\"");
    return *v;
}

float FloatNumber(const std::string& text, int line) {
    std::optional<float> v = ParseNumber<float>(text);
    if (!v || !IsFrameTime(*v))
        throw ReplayError("replay line " + std::to_string(line) +
                          ": expected a frame time in (0, 0.25], got \"" + text + "\"");
    return *v;
}

}  // namespace

void WriteReplay(std::ostream& out, const Replay& replay) {
    char frameTime[32];
    std::snprintf(frameTime, sizeof frameTime, "%.9g", static_cast<double>(replay.frameTime));
    out << MAGIC << " " << VERSION << "\n";
    out << "seed " << replay.seed << "\n";
    out << "frameTime " << frameTime << "\n";
    out << "frames " << replay.frames << "\n";
    for (const ReplayEvent& e : replay.events) {
        if (e.IsTap()) {
            out << "tap " << e.frame << "\n";
        } else if (e.back) {
            out << "back " << e.frame << "\n";
        } else {
            out << "call " << e.frame << " " << e.call << "\n";
        }
    }
    if (replay.hash) out << "hash " << HashText(*replay.hash) << "\n";
}

Replay ReadReplay(std::istream& in) {
    Replay r;
    bool sawMagic = false;
    int line = 0;
    int64_t lastFrame = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        std::vector<std::string> w = SplitWords(text);
        if (w.empty() || w[0][0] == '#') continue;
        auto need = [&](size_t n) {
            if (w.size() != n)
                throw ReplayError("replay line " + std::to_string(line) + ": malformed \"" + w[0] + "\"");
        };
        if (!sawMagic) {
            if (w.size() != 2 || w[0] != MAGIC || w[1] != std::to_string(VERSION))
                throw ReplayError("replay line " + std::to_string(line) +
                                  ": not an ombrel replay (version 1)");
            sawMagic = true;
        } else if (w[0] == "seed") {
            need(2);
            r.seed = Number<uint64_t>(w[1], line);
        } else if (w[0] == "frameTime") {
            need(2);
            r.frameTime = FloatNumber(w[1], line);
        } else if (w[0] == "frames") {
            need(2);
            r.frames = Number<int64_t>(w[1], line);
        } else if (w[0] == "tap" || w[0] == "back" || w[0] == "call") {
            need(w[0] == "call" ? 3 : 2);
            ReplayEvent e{Number<int64_t>(w[1], line), w[0] == "call" ? w[2] : std::string(), w[0] == "back"};
            if (e.frame < lastFrame || e.frame < 0)
                throw ReplayError("replay line " + std::to_string(line) +
                                  ": events must come in frame order");
            lastFrame = e.frame;
            r.events.push_back(std::move(e));
        } else if (w[0] == "hash") {
            need(2);
            r.hash = Number<uint64_t>(w[1], line, 16);
        } else {
            throw ReplayError("replay line " + std::to_string(line) + ": unknown entry \"" + w[0] + "\"");
        }
    }
    if (!sawMagic) throw ReplayError("replay: empty file");
    if (r.frames < 0) throw ReplayError("replay: frames must not be negative");
    return r;
}

void ApplyEvent(engine::World& world, const ReplayEvent& event) {
    if (event.IsTap()) {
        engine::Input::QueuePrimaryPress();
    } else if (event.back) {
        engine::Input::QueueBackRelease();
    } else if (!world.operations().Call(event.call)) {
        throw ReplayError("replay: the scene has no operation \"" + event.call + "\"");
    }
}

uint64_t PlayReplay(engine::World& world, const Replay& replay) {
    size_t next = 0;
    for (int64_t frame = 0; frame < replay.frames; ++frame) {
        while (next < replay.events.size() && replay.events[next].frame == frame)
            ApplyEvent(world, replay.events[next++]);
        world.Step(replay.frameTime);
    }
    return world.StateHash();
}

int RunReplayFile(const Options& options, std::ostream& out) {
    std::ifstream file(options.replay);
    if (!file) throw ReplayError("cannot read replay " + options.replay);
    Replay replay = ReadReplay(file);
    // A replay always starts from an empty store, as it was recorded.
    Options o = options;
    o.seed = replay.seed;
    o.frameTime = replay.frameTime;
    o.memoryStore = true;
    Session session(o);
    uint64_t hash = PlayReplay(session.world(), replay);
    out << session.Summary() << "\n";
    if (!replay.hash) return 0;
    if (*replay.hash == hash) {
        out << "replay: hash matches " << HashText(hash) << "\n";
        return 0;
    }
    out << "replay: hash differs: recorded " << HashText(*replay.hash) << ", now " << HashText(hash) << "\n";
    return EXIT_HASH_DIFFERS;
}

}  // namespace app
