#include <limits>

#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

CounterTuning ReadCounterTuning(const data::Document& doc) {
    constexpr int MANY = std::numeric_limits<int>::max();
    data::Reader root = doc.Root();
    CounterTuning t;
    t.initialCoins = root.Int("initialCoins", 0, MANY);
    t.initialDiamonds = root.Int("initialDiamonds", 0, MANY);
    t.initialKeys = root.Int("initialKeys", 0, MANY);
    t.initialLevel = root.Int("initialLevel", 1, MANY);
    // Power-up lengths beyond the activation cap of 50 would add nothing.
    t.initialSpeedUpSecond = root.Float("initialSpeedUpSecond", 0, 50);
    t.initialShieldSecond = root.Float("initialShieldSecond", 0, 50);
    t.initialMagnetSecond = root.Float("initialMagnetSecond", 0, 50);
    // The longest power-up length the store may hold; longer stored lengths are read as it.
    t.maxPowerUpSecond = root.Float("maxPowerUpSecond", 0, 50);
    root.Finish();
    return t;
}

CounterTuning LoadCounterTuning() {
    return ReadCounterTuning(data::Document::Load(data::Path("counters.json")));
}

}  // namespace scene
