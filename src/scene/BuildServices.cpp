// The long-lived services: the stored counters and the sound manager. They are built with every
// scene load; the first copies live on through later loads, and the copies of later loads remove
// themselves as they wake. The vibration bridge needs no object: it is a static class.
#include "engine/World.h"
#include "scene/GameScene.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "store/LevelManager.h"
#include "store/MagnetSecondManager.h"
#include "store/ScoreManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SoundManager.h"
#include "store/SpeedUpSecondManager.h"

namespace scene {

namespace {

// One service on its own root object, so that a duplicate removes nothing but itself.
template <typename T>
T& Service(engine::World& world, const char* name) {
    return world.CreateObject(name).AddComponent<T>();
}

void BuildCounters(engine::World& world, const CounterTuning& t) {
    Service<Ombrel::CoinManager>(world, "CoinManager").initialCoins = t.initialCoins;
    Service<Ombrel::DiamondManager>(world, "DiamondManager").initialDiamonds = t.initialDiamonds;
    Service<Ombrel::KeyManager>(world, "KeyManager").initialKeys = t.initialKeys;
    Service<Ombrel::LevelManager>(world, "LevelManager").initialLevel = t.initialLevel;
    auto& speedUp = Service<Ombrel::SpeedUpSecondManager>(world, "SpeedUpSecondManager");
    speedUp.initialSpeedUpSecond = t.initialSpeedUpSecond;
    speedUp.maxSecond = t.maxPowerUpSecond;
    auto& shield = Service<Ombrel::ShieldSecondManager>(world, "ShieldSecondManager");
    shield.initialShieldSecond = t.initialShieldSecond;
    shield.maxSecond = t.maxPowerUpSecond;
    auto& magnet = Service<Ombrel::MagnetSecondManager>(world, "MagnetSecondManager");
    magnet.initialMagnetSecond = t.initialMagnetSecond;
    magnet.maxSecond = t.maxPowerUpSecond;
    Service<Ombrel::ScoreManager>(world, "ScoreManager");
}

void BuildSoundManager(engine::World& world, const SoundTuning& t) {
    auto& sounds = Service<Ombrel::SoundManager>(world, "SoundManager");
    sounds.maxSimultaneousSounds = t.maxSimultaneousSounds;
    for (const auto& named : Ombrel::SoundManager::NamedSounds()) {
        const ClipTuning& clip = t.sounds.at(named.name);  // the loader requires every named sound
        (sounds.*named.field).clip = {clip.clip, clip.volume, clip.length};
    }
}

// The settings panel's toggles. They reach the live sound manager, which may be the one of an
// earlier load rather than the copy built here.
void RegisterSoundOperations(engine::World& world) {
    auto& ops = world.operations();
    ops.Register("SoundManager.ToggleMute", [] {
        if (auto* sounds = Ombrel::SoundManager::Instance->Get()) sounds->ToggleMute();
    });
    ops.Register("SoundManager.ToggleMusic", [] {
        if (auto* sounds = Ombrel::SoundManager::Instance->Get()) sounds->ToggleMusic();
    });
    ops.Register("SoundManager.ToggleVibration", [] {
        if (auto* sounds = Ombrel::SoundManager::Instance->Get()) sounds->ToggleVibration();
    });
}

}  // namespace

void BuildServices(engine::World& world, const Tuning& tuning) {
    BuildCounters(world, tuning.counters);
    BuildSoundManager(world, tuning.sound);
    RegisterSoundOperations(world);
}

}  // namespace scene
