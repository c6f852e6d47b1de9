/*
 * Converts runs to and from a line-based text form and plays them back. WriteReplay and ReadReplay
 * are two halves of one format, so a change to an entry, a type name or the escaping has to be
 * made in both. RunReplayFile reads a file, builds a Session from the recorded settings with a
 * store filled by PrepareStore, and lets PlayReplay feed the events in before the frames they
 * belong to. The state hash at the end is compared with the recorded one. Malformed input ends in
 * a ReplayError.
 */
#include "app/Replay.h"
#include "app/WallClock.h"

#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <type_traits>

#include "app/Options.h"
#include "app/Session.h"
#include "app/TextParse.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "platform/SettingsStore.h"
#include "store/LevelManager.h"

namespace app {

namespace {

constexpr const char* MAGIC = "ombrel-replay";
// The reader accepts exactly this version, and its error message spells the number out, so the two
// change together.
constexpr int VERSION = 1;
constexpr int EXIT_HASH_DIFFERS = 5;

std::string HashText(uint64_t hash) {
    char text[32];
    // Zeros pad the hash to 16 digits, so 255 becomes 00000000000000ff. The cast matches the
    // argument to %llx on platforms where uint64_t is a different type from unsigned long long.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Seeds, frame counts and frame numbers: digits only, no sign; the hash: hexadecimal digits.
template <typename T>
T Number(const std::string& text, int line, int base = 10) {
    // The base also picks the wording of the error below: 16 is used for the hash, 10 for the
    // other numbers.
    std::optional<T> v = ParseNumber<T>(text, base);
    bool negative = false;
    if constexpr (std::is_signed_v<T>) negative = v && *v < 0;
    if (!v || negative)
        throw ReplayError("replay line " + std::to_string(line) + ": expected " +
                          (base == 16 ? "a hexadecimal hash" : "a non-negative integer") + ", got \"" + text +
                          "\"");
    return *v;
}

float FloatNumber(const std::string& text, int line) {
    std::optional<float> v = ParseNumber<float>(text);
    // This is the same range test that --frame-time uses, so a file cannot bring in a step that
    // the command line would refuse.
    if (!v || !IsFrameTime(*v))
        throw ReplayError("replay line " + std::to_string(line) +
                          ": expected a frame time in (0, 0.25], got \"" + text + "\"");
    return *v;
}

// ReadStored compares against these same words, so a name changed here must change there too.
const char* TypeName(StoredValue::Type t) {
    switch (t) {
        case StoredValue::Type::Int:
            return "int";
        case StoredValue::Type::Float:
            return "float";
        default:
            return "string";
    }
}

// Text as one word: bytes outside the printable range, and % itself, as %XX.
std::string Escape(const std::string& text) {
    std::string out;
    // The bytes are read as unsigned so that those from 0x80 up fail the < 0x7f test and print as
    // two digits. For example, "a b%" becomes "a%20b%25".
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Undoes Escape. The result is empty when a % is not followed by two characters that parse as a
// hexadecimal number.
std::optional<std::string> Unescape(const std::string& word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // In "%20" the last digit is at i + 2 = 2, inside the length of 3. In "%2" the same index
        // equals the length, so the word is cut short.
        if (i + 2 >= word.size()) return std::nullopt;
        std::optional<unsigned> byte = ParseNumber<unsigned>(word.substr(i + 1, 2), 16);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
        // Skips the two digits; the loop's own step then passes the % sign.
        i += 2;
    }
    return out;
}

std::string ValueText(const StoredValue& v) {
    if (v.type == StoredValue::Type::Int) return std::to_string(v.intValue);
    if (v.type == StoredValue::Type::String) return Escape(v.stringValue);
    char text[32];
    // Nine significant digits are enough to bring any finite float back to exactly the same value.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v.floatValue));
    return text;
}

// Reads the words "store KEY TYPE VALUE". It indexes up to w[3] without looking at the size, so
// the caller must have checked that there are four.
StoredValue ReadStored(const std::vector<std::string>& w, int line) {
    auto fail = [line](const std::string& what) {
        return ReplayError("replay line " + std::to_string(line) + ": " + what);
    };
    std::optional<std::string> key = Unescape(w[1]);
    if (!key || key->empty()) throw fail("malformed key \"" + w[1] + "\"");
    StoredValue v{*key};
    if (w[2] == "int") {
        v.type = StoredValue::Type::Int;
        std::optional<int32_t> i = ParseNumber<int32_t>(w[3]);  // stored integers may be negative
        if (!i) throw fail("expected an integer, got \"" + w[3] + "\"");
        v.intValue = *i;
    } else if (w[2] == "float") {
        v.type = StoredValue::Type::Float;
        std::optional<float> f = ParseNumber<float>(w[3]);
        if (!f) throw fail("expected a number, got \"" + w[3] + "\"");
        v.floatValue = *f;
    } else if (w[2] == "string") {
        v.type = StoredValue::Type::String;
        std::optional<std::string> text = Unescape(w[3]);
        if (!text) throw fail("malformed text \"" + w[3] + "\"");
        v.stringValue = *text;
    } else {
        throw fail("expected a type int, float or string, got \"" + w[2] + "\"");
    }
    return v;
}

}  // namespace

void WriteReplay(std::ostream& out, const Replay& replay) {
    char frameTime[32];
    // The stream's default of six digits would write 1/60 as 0.0166667, which reads back as a
    // different float. The replay would then step by another amount and could end on another hash.
    std::snprintf(frameTime, sizeof frameTime, "%.9g", static_cast<double>(replay.frameTime));
    out << MAGIC << " " << VERSION << "\n";
    out << "seed " << replay.seed << "\n";
    out << "frameTime " << frameTime << "\n";
    out << "frames " << replay.frames << "\n";
    // Optional entries are left out when they are not set, and the reader then keeps the field's
    // default.
    if (!replay.now.empty()) out << "now " << replay.now << "\n";
    if (replay.level) out << "level " << *replay.level << "\n";
    for (const StoredValue& v : replay.store)
        out << "store " << Escape(v.key) << " " << TypeName(v.type) << " " << ValueText(v) << "\n";
    // Events go out in the order they are held. The list must already be sorted by frame, or
    // ReadReplay will refuse the file.
    for (const ReplayEvent& e : replay.events) {
        if (e.IsTap()) {
            out << "tap " << e.frame << "\n";
        } else if (e.back) {
            out << "back " << e.frame << "\n";
        } else {
            // The operation's name is written unescaped and the reader expects three words on this
            // line, so the name must be a single word.
            out << "call " << e.frame << " " << e.call << "\n";
        }
    }
    if (replay.hash) out << "hash " << HashText(*replay.hash) << "\n";
}

// After the heading line the entries may come in any order, except that events must not go back in
// frame number. If a single entry such as seed is repeated, the last one counts; store lines and
// events add up.
Replay ReadReplay(std::istream& in) {
    Replay r;
    bool sawMagic = false;
    int line = 0;
    int64_t lastFrame = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank lines and comments are counted too, so the number in an error matches the line in
        // the file.
        ++line;
        std::vector<std::string> w = SplitWords(text);
        if (w.empty() || w[0][0] == '#') continue;
        // Each branch calls this before it touches w[1] or later words, which keeps the indexing
        // within the line.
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
        } else if (w[0] == "now") {
            need(2);
            if (!ParseUtcInstant(w[1]))
                throw ReplayError("replay line " + std::to_string(line) +
                                  ": expected a UTC time like 2026-12-24T10:00:00Z");
            r.now = w[1];
        } else if (w[0] == "level") {
            need(2);
            r.level = Number<int>(w[1], line);
            if (*r.level < 1)
                throw ReplayError("replay line " + std::to_string(line) + ": the level must be 1 or more");
        } else if (w[0] == "store") {
            need(4);
            r.store.push_back(ReadStored(w, line));
        } else if (w[0] == "tap" || w[0] == "back" || w[0] == "call") {
            need(w[0] == "call" ? 3 : 2);
            ReplayEvent e{Number<int64_t>(w[1], line), w[0] == "call" ? w[2] : std::string(), w[0] == "back"};
            // Equal frames are allowed, so 30, 30, 95 passes and 95, 30 does not. PlayReplay
            // relies on this order: it waits at the next event until its frame comes, and an event
            // from an earlier frame would block all those after it.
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

void PrepareStore(platform::SettingsStore& store, const Replay& replay) {
    Restore(store, replay.store);
    // The level is set after the stored values so that it wins if they also hold a value under the
    // level's key.
    if (replay.level) store.SetInt(Ombrel::LevelManager::PPK_LEVEL, *replay.level);
}

// Taps and back keys are queued as input, while an operation is called at once. An unknown
// operation stops the replay, since the run could no longer follow the recorded one.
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
        // All events of a frame are applied in file order before that frame is stepped. With 3600
        // frames the steps are 0 to 3599, so an event numbered 3600 or higher is not applied.
        while (next < replay.events.size() && replay.events[next].frame == frame)
            ApplyEvent(world, replay.events[next++]);
        world.Step(replay.frameTime);
    }
    return world.StateHash();
}

int RunReplayFile(const Options& options, std::ostream& out, std::ostream& err) {
    std::ifstream file(options.replay);
    if (!file) throw ReplayError("cannot read replay " + options.replay);
    Replay replay = ReadReplay(file);
    // A replay always starts from an empty store, as it was recorded.
    Options o = options;
    // The recorded values replace those in the copied options, because the hash is only comparable
    // if the run starts from the same conditions.
    o.seed = replay.seed;
    o.frameTime = replay.frameTime;
    o.memoryStore = true;
    o.now = replay.now;
    Session session(o, nullptr,
                    [&](platform::Services& services) { PrepareStore(*services.settings, replay); });
    uint64_t hash = PlayReplay(session.world(), replay);
    out << session.Summary() << "\n";
    // Without a recorded hash there is nothing to compare, so having played to the end counts as
    // success.
    if (!replay.hash) return 0;
    if (*replay.hash == hash) {
        out << "replay: hash matches " << HashText(hash) << "\n";
        return 0;
    }
    // A differing hash is a failure: it goes where failures go, not only into the summary.
    err << "game: replay: hash differs: recorded " << HashText(*replay.hash) << ", now " << HashText(hash)
        << "\n";
    return EXIT_HASH_DIFFERS;
}

}  // namespace app
