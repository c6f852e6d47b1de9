// The game. With --headless it runs without a window (tests, bot, benchmarks).
#include <fstream>
#include <iostream>

#include "app/BalanceReport.h"
#include "app/Bot.h"
#include "app/ButtonList.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "app/Session.h"
#include "data/DataError.h"

#ifdef OMBREL_HAS_WINDOW
#include "app/WindowMain.h"
#endif

// Exit codes: 0 for help, the button list or a finished run, 2 for bad usage, an unreadable script
// or a window this build lacks, 3 for bad data, 4 for a replay or script fault, 1 for other
// exceptions; the report, bot, replay and window runs return their own.
int main(int argc, char** argv) {
    using namespace app;
    Options options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "game: " << e.what() << "\n" << UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
#ifdef OMBREL_HAS_WINDOW
    // The list needs no window and touches no stored settings.
    if (options.listButtons) options.memoryStore = true;
    if (!options.headless && !options.listButtons) return RunWindowed(options);
#else
    // Running headless instead of the window asked for would report success for nothing shown.
    if (!options.headless && !options.listButtons) {
        std::cerr
            << "game: this build has no window (configure with -DOMBREL_FRONTEND=ON and SDL2 installed); "
               "run it with --headless\n";
        return 2;
    }
#endif
    // The handlers below go from specific to general: DataError is a std::runtime_error, so a
    // std::exception handler placed first would catch it and give 1 instead of 3.
    try {
        // Each of these modes returns before the Session below is made, so when several are set
        // the report wins, then the bot, then the replay.
        if (!options.report.empty()) return RunBalanceReport(options, std::cout, std::cerr);
        if (options.bot) return RunBot(options, std::cout);
        if (!options.replay.empty()) return RunReplayFile(options, std::cout, std::cerr);
        std::string warning;
        Session session(options, &warning);
        if (!warning.empty()) std::cerr << "game: " << warning << "\n";
        if (options.listButtons) {
            ListButtons(session.world(), std::cout);
            return 0;
        }
        if (!options.script.empty()) {
            std::ifstream in(options.script);
            if (!in) {
                std::cerr << "game: cannot read script " << options.script << "\n";
                return 2;
            }
            RunScript(session, in, std::cout, options.frameTime);
        }
        // An explicit --frames count wins. Without one, a plain run takes 600 steps and a scripted
        // run takes 0 more, so it ends where the script left the session.
        int64_t frames = options.frames.value_or(options.script.empty() ? 600 : 0);
        for (int64_t i = 0; i < frames; ++i) session.Step(options.frameTime);
        std::cout << session.Summary() << "\n";
        return 0;
    } catch (const data::DataError& e) {
        std::cerr << "game: bad data: " << e.what() << "\n";
        return 3;
    } catch (const ReplayError& e) {
        std::cerr << "game: " << e.what() << "\n";
        return 4;
    } catch (const ScriptError& e) {
        std::cerr << "game: " << e.what() << "\n";
        return 4;
    } catch (const std::exception& e) {
        std::cerr << "game: " << e.what() << "\n";
        return 1;
    }
}
