/*
 * Drives the program without a window through text scripts, and checks that good lines act on the
 * session while bad ones throw a message saying what is wrong. RunScriptText feeds a script to
 * app::RunScript and returns what it printed, so a test reads state from a dump or from the
 * platform registry. Tests that need the game build a Session from MemoryOptions. The option tests
 * need only ParseOptions and the text of its UsageError. The last test points OMBREL_DATA_DIR at a
 * damaged copy of the data before constructing a Session, which must then throw.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "app/Script.h"
#include "app/Session.h"
#include "data/DataError.h"
#include "nlohmann/json.hpp"
#include "platform/Registry.h"

namespace {

// The fixed seed is what lets two sessions be compared by their summaries.
app::Options MemoryOptions() {
    app::Options o;
    o.headless = true;
    o.memoryStore = true;
    o.seed = 3;
    return o;
}

// A ScriptError is not caught here, so it reaches the test. The session belongs to the caller and
// keeps its state afterwards.
std::string RunScriptText(app::Session& s, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    app::RunScript(s, in, out, 1.0f / 60.0f);
    return out.str();
}

}  // namespace

TEST(ScriptTest, FramesStoreAndDump) {
    app::Session session(MemoryOptions());
    std::string out = RunScriptText(session, "# comment\n\nframes 30\nstore OMBREL_COINS int 42\ndump\n");
    // The whole output is parsed as one JSON value, so the comment, blank, frames and store lines
    // must print nothing.
    auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["frame"], 30);
    // The fallback is 0, so 42 can only have come from the store line.
    EXPECT_EQ(platform::Registry().settings->GetInt("OMBREL_COINS", 0), 42);
}

TEST(ScriptTest, DieStopsTheFigureAsAWrongBranchWould) {
    app::Session session(MemoryOptions());
    // The 60 frames after die give the game a second to reach its paused state.
    std::string out = RunScriptText(session, "frames 2\npress PlayButton\nframes 30\ndie\nframes 60\ndump\n");
    auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["isPlayerRunning"], false);
    EXPECT_EQ(j["touchDisable"], true);
    EXPECT_EQ(j["GameState"], "Paused");
}

TEST(ScriptTest, BadLinesFailNamingTheLine) {
    // Each message is a fragment to be found in the error, so those without "line N:" leave the
    // number unchecked. "nan" and "-inf" are refused although they are float spellings, and 1.5 is
    // refused as an int rather than cut to 1.
    const std::pair<const char*, const char*> cases[] = {
        {"frames 2\njump\n", "line 2: unknown command \"jump\""},
        {"frames x\n", "line 1: expected a non-negative integer, got \"x\""},
        {"frames 2\nframes -5\n", "line 2: expected a non-negative integer, got \"-5\""},
        {"tap tap\n", "line 1: usage: tap"},
        {"back 3\n", "line 1: usage: back"},
        {"dump now\n", "line 1: usage: dump"},
        {"call GameManager.StartGame please\n", "line 1: GameManager.StartGame takes no arguments"},
        // The screens' and services' buttons without arguments refuse them too.
        {"call UIManager.ShowSettingsUI now\n", "line 1: UIManager.ShowSettingsUI takes no arguments"},
        {"call Customize.CloseMessagePopup x\n", "line 1: Customize.CloseMessagePopup takes no arguments"},
        {"call PrizeMachine.RandomOpenChest 3\n", "line 1: PrizeMachine.RandomOpenChest takes no arguments"},
        {"call Leaderboard.Show top\n", "line 1: Leaderboard.Show takes no arguments"},
        {"call GameManager.GetContinueGameAds maybe\n", "line 1: expected true or false"},
        {"store K float nan\n", "expected a finite number, got \"nan\""},
        {"store K float -inf\n", "expected a finite number, got \"-inf\""},
        {"store K int 1 2\n", "usage: store KEY"},
        {"call Nobody.Nothing\n", "unknown operation \"Nobody.Nothing\""},
        {"press NoSuchButton\n", "no visible object called \"NoSuchButton\""},
        {"store K bool 1\n", "unknown type \"bool\""},
        {"store K int 1.5\n", "expected an integer"},
    };
    for (auto [script, message] : cases) {
        SCOPED_TRACE(script);
        // A new session for each case, since the lines before the bad one have already run and
        // would carry over.
        app::Session session(MemoryOptions());
        try {
            RunScriptText(session, script);
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const app::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptTest, SameSeedSameSummary) {
    // Each block destroys its session before the next one starts, so the two never exist together.
    std::string first, second;
    {
        app::Session s(MemoryOptions());
        RunScriptText(s, "frames 120\n");
        first = s.Summary();
    }
    {
        app::Session s(MemoryOptions());
        RunScriptText(s, "frames 120\n");
        second = s.Summary();
    }
    EXPECT_EQ(first, second);
    // Without this, two summaries that both lacked a hash would pass as equal.
    EXPECT_NE(first.find("\"hash\""), std::string::npos);
}

TEST(OptionsTest, RejectsUnknownAndMalformed) {
    // These messages are compared whole, so any change of wording in ParseOptions has to be made
    // here too. Counts take digits only: "1e3" is refused, not read as 1000. Several cases hold
    // options that are valid alone and clash together.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames"}, "--frames expects a value"},
        {{"--frames", "-3"}, "--frames expects a non-negative integer, got \"-3\""},
        {{"--frames", "1e3"}, "--frames expects a non-negative integer, got \"1e3\""},
        {{"--seed", "abc"}, "--seed expects a non-negative integer, got \"abc\""},
        {{"--seed", "-1"}, "--seed expects a non-negative integer, got \"-1\""},
        {{"--frame-time", "nan"}, "--frame-time expects a number of seconds in (0, 0.25], got \"nan\""},
        {{"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--headless", "--memory-store", "--data-dir", "d"},
         "--memory-store keeps nothing on disk (no --data-dir)"},
        {{"--headless", "--replay", "r", "--seed", "4"}, "--replay plays with what it recorded (no --seed)"},
        {{"--headless", "--replay", "r", "--frame-time", "0.02"},
         "--replay plays with what it recorded (no --frame-time)"},
        {{"--headless", "--frames", "3", "--screenshot", "x.png"},
         "--screenshot needs the window and --frames N or --script FILE"},
        {{"--window-size", "1080"},
         "--window-size expects WIDTHxHEIGHT from 64 to 8192, like 1080x2400, got \"1080\""},
        {{"--window-size", "0x960"},
         "--window-size expects WIDTHxHEIGHT from 64 to 8192, like 1080x2400, got \"0x960\""},
        {{"--window-size", "540x960x2"},
         "--window-size expects WIDTHxHEIGHT from 64 to 8192, like 1080x2400, got \"540x960x2\""},
        {{"--safe-area", "0,88,0"},
         "--safe-area expects LEFT,TOP,RIGHT,BOTTOM pixels, like 0,88,0,34, got \"0,88,0\""},
        {{"--safe-area", "0,-8,0,0"},
         "--safe-area expects LEFT,TOP,RIGHT,BOTTOM pixels, like 0,88,0,34, got \"0,-8,0,0\""},
        {{"--safe-area", "0,8,0,0,"},
         "--safe-area expects LEFT,TOP,RIGHT,BOTTOM pixels, like 0,88,0,34, got \"0,8,0,0,\""},
        {{"--headless", "--window-size", "540x960"},
         "--window-size and --safe-area shape the window (not with --headless)"},
    };
    for (const auto& [args, message] : cases) {
        try {
            app::ParseOptions(args);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const app::UsageError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    app::Options o = app::ParseOptions({"--headless", "--frames", "10", "--seed", "7"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames.value(), 10);
    EXPECT_EQ(o.seed, 7u);
    // Assigning a new result replaces all the earlier options. The four insets are read in the
    // order left, top, right, bottom.
    o = app::ParseOptions({"--window-size", "1920x1080", "--safe-area", "44,0,44,21"});
    EXPECT_EQ(o.windowSize->width, 1920);
    EXPECT_EQ(o.windowSize->height, 1080);
    EXPECT_EQ(o.safeArea->left, 44);
    EXPECT_EQ(o.safeArea->top, 0);
    EXPECT_EQ(o.safeArea->right, 44);
    EXPECT_EQ(o.safeArea->bottom, 21);
}

TEST(SessionTest, BadDataFileStopsStartUpNamingIt) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    // remove_all then clears anything left under the same name.
    fs::path dir = fs::temp_directory_path() / ("ombrel-bad-data-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* real = std::getenv("OMBREL_DATA_DIR");
    ASSERT_NE(real, nullptr);
    // Copied to a string because the setenv below may invalidate the pointer getenv returned.
    std::string realDir = real;
    for (auto& entry : fs::directory_iterator(realDir)) fs::copy(entry.path(), dir / entry.path().filename());
    {
        // Opening the stream empties the copied file, and the enclosing block closes it, so the
        // new text is on disk before the session reads it. The JSON is well formed; only the
        // camera position is wrong, with two numbers where the angles have three.
        std::ofstream bad(dir / "scene.json");
        bad << R"({"camera": {"position": [0, 1], "eulerAngles": [0, 0, 0], "fieldOfView": 60,
                   "backgroundColor": "#000000"}, "light": {"eulerAngles": [0, 0, 0], "color": [1, 1, 1]}})";
    }
    ::setenv("OMBREL_DATA_DIR", dir.c_str(), 1);
    // Catching the DataError lets the test go on to restore the variable for code that runs later
    // in this process.
    try {
        app::Session s(MemoryOptions());
        ADD_FAILURE() << "bad data was accepted";
    } catch (const data::DataError& e) {
        std::string m = e.what();
        // The message must name both the file and the field, so that whoever edits the data can
        // find the mistake.
        EXPECT_NE(m.find("scene.json"), std::string::npos) << m;
        EXPECT_NE(m.find("position"), std::string::npos) << m;
    }
    ::setenv("OMBREL_DATA_DIR", realDir.c_str(), 1);
    fs::remove_all(dir);
}
