// The game's logic per frame, the same program natively and as WebAssembly (under node), so the
// two can be compared: the bot plays level 1 (it taps to turn) for WARM_UP frames, then the
// cost of the next FRAMES frames is timed. Prints microseconds per frame.
// (Google Benchmark is not built for the web, hence this small timer of its own.)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/Bot.h"
#include "app/Options.h"
#include "app/Session.h"

int main(int argc, char** argv) {
    const int WARM_UP = 300;
    const int FRAMES = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int ROUNDS = 5;
    double best = 1e30;
    for (int round = 0; round < ROUNDS; ++round) {
        app::Options options;
        options.headless = true;
        options.memoryStore = true;
        options.bot = true;
        options.seed = 7 + static_cast<uint64_t>(round);
        app::Session session(app::BotSessionOptions(options));
        app::Bot bot;
        int64_t frame = 0;
        auto step = [&] {
            bot.BeforeFrame(session.world(), frame++);
            session.Step(1.0f / 60);
            bot.AfterFrame();
        };
        for (int i = 0; i < WARM_UP; ++i) step();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FRAMES; ++i) step();
        double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        if (us / FRAMES < best) best = us / FRAMES;
    }
    // The best round: the least disturbed by the rest of the machine.
    std::printf("logic per frame: %.2f us (best of %d rounds of %d frames)\n", best, ROUNDS, FRAMES);
    return 0;
}
