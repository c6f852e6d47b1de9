/*
 * Turns policies and death causes into fixed words, and a policy word back into its value by
 * comparing it with the printed names, so both directions share one spelling.
 */
#include "app/BotPolicy.h"

namespace app {

std::optional<BotPolicy> ParseBotPolicy(const std::string& name) {
    // Classic is not tried, so "classic" gives nothing here although BotPolicyName prints it.
    for (BotPolicy p : {BotPolicy::Perfect, BotPolicy::NeverTap, BotPolicy::Human})
        if (name == BotPolicyName(p)) return p;
    return std::nullopt;
}

const char* BotPolicyName(BotPolicy policy) {
    switch (policy) {
        case BotPolicy::Perfect:
            return "perfect";
        case BotPolicy::NeverTap:
            return "never-tap";
        case BotPolicy::Human:
            return "human";
        case BotPolicy::Classic:
            // Leaves the switch, so a value outside the enum also ends up as "classic".
            break;
    }
    return "classic";
}

const char* DeathCauseName(DeathCause cause) {
    switch (cause) {
        case DeathCause::WrongColour:
            return "wrong_colour";
        case DeathCause::FellBehind:
            return "fell_behind";
        case DeathCause::ColourCube:
            return "colour_cube";
        case DeathCause::BlackHole:
            return "black_hole";
        case DeathCause::Laser:
            return "laser";
        case DeathCause::Other:
            break;
    }
    return "other";
}

}  // namespace app
