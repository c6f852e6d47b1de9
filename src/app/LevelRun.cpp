/*
 * Plays one level with a bot on an in-memory store and measures the result. In each frame the bot
 * gives its input, the session steps, and the bot reads the outcome, until a level is completed,
 * the bot gives up or the frame limit is reached.
 */
#include "app/LevelRun.h"

#include "app/Options.h"
#include "app/Session.h"
#include "flow/GameManager.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"

namespace app {

namespace {

int Coins() {
    Ombrel::CoinManager* m = Ombrel::CoinManager::Instance->Get();
    return m ? m->Coins() : 0;
}

int Diamonds() {
    Ombrel::DiamondManager* m = Ombrel::DiamondManager::Instance->Get();
    return m ? m->Diamonds() : 0;
}

}  // namespace

LevelRun PlayLevel(const LevelRunSettings& settings) {
    Options o;
    o.headless = o.bot = o.memoryStore = true;
    o.seed = settings.seed;
    o.frameTime = settings.frameTime;
    o.level = settings.level;
    o.botPolicy = settings.policy;
    Session session(o, nullptr, [&](platform::Services& services) { PrepareBotStore(services, o); });
    Bot bot(SettingsForPolicy(settings.policy, settings.seed, settings.frameTime));
    auto maxFrames = static_cast<int64_t>(settings.maxSeconds / settings.frameTime);
    int64_t frame = 0;
    int coins = -1, diamonds = 0;
    int64_t firstDeath = -1;
    for (; frame < maxFrames && !bot.finished() && bot.report().levelsCompleted == 0; ++frame) {
        bot.BeforeFrame(session.world(), frame);
        // Taken once, on the frame the bot starts the run and before it steps; -1 means not taken
        // yet.
        if (coins < 0 && bot.report().startFrame >= 0) coins = Coins(), diamonds = Diamonds();
        session.Step(settings.frameTime);
        bot.AfterFrame();
        if (firstDeath < 0 && bot.report().deaths > 0) firstDeath = frame;
    }
    LevelRun run;
    run.bot = bot.report();
    int64_t start = std::max<int64_t>(run.bot.startFrame, 0);
    run.completed = run.bot.levelsCompleted > 0;
    // After a level-up, frame is already one past levelUpFrame. A start at 30 and a level-up at
    // 1830 give 30 s at 60 steps a second.
    int64_t end = run.completed ? run.bot.levelUpFrame : frame;
    run.seconds = static_cast<double>(end - start) * settings.frameTime;
    if (firstDeath >= 0) run.firstDeathSeconds = static_cast<double>(firstDeath - start) * settings.frameTime;
    Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    int price = gm ? gm->continuePriceDiamonds : 0;
    run.coins = Coins() - std::max(coins, 0);
    // Adds back what the continues cost: 10 diamonds at the start, 8 at the end and one continue
    // at 5 give 3 gained.
    run.diamonds = Diamonds() - diamonds + price * run.bot.diamondContinues;
    return run;
}

}  // namespace app
