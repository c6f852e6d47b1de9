#pragma once
// How the bot plays: the names `--bot POLICY` takes, and what a death was caused by.
#include <array>
#include <optional>
#include <string>

namespace app {

enum class BotPolicy {
    Classic,   // `--bot` alone: avoids branches of another colour, passes what comes its way
    Perfect,   // sees every branch set in time and turns to meet its own colour when it can
    NeverTap,  // never turns the column and never takes a continue
    Human,     // reacts after about 250 ms, now and then late or not at all, continues sometimes
};

// "perfect", "never-tap", "human"; nothing for another word.
std::optional<BotPolicy> ParseBotPolicy(const std::string& name);
const char* BotPolicyName(BotPolicy policy);

// What killed the figure, as the balance report counts it.
enum class DeathCause { WrongColour, FellBehind, ColourCube, BlackHole, Laser, Other };
inline constexpr int DEATH_CAUSES = 6;
using DeathCounts = std::array<int, DEATH_CAUSES>;
// "wrong_colour", "fell_behind", "colour_cube", "black_hole", "laser", "other".
const char* DeathCauseName(DeathCause cause);

}  // namespace app
