#include "level/LevelConfiguration.h"

#include "engine/Random.h"

namespace Ombrel {

std::optional<int> FixedLevelConfigurationIndex(int levelNumber) {
    if (levelNumber > MIN_LEVEL_CONFIGURATIONS) return std::nullopt;
    // The level counter starts at 1; a stored value below that would index before the first
    // record, so it plays the first level.
    if (levelNumber < 1) return 0;
    return levelNumber - 1;
}

int ChooseLevelConfigurationIndex(int levelNumber) {
    if (std::optional<int> fixed = FixedLevelConfigurationIndex(levelNumber)) return *fixed;
    return engine::Random::Range(FIRST_REPLAY_INDEX, REPLAY_END_INDEX);
}

}  // namespace Ombrel
