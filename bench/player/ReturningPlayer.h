#pragma once
// The store of a player who has played before: the counters a run writes already hold a value and
// the tap hint was seen. The first write of a key in a fresh store adds an entry (a settings commit
// that allocates once in a player's life); with the keys in place, what the frames count is what
// every later run does.
#include "platform/SettingsStore.h"
#include "screens/TapHint.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"

namespace bench {

inline void SeedReturningPlayer(platform::SettingsStore& store) {
    for (const char* counter :
         {Ombrel::CoinManager::PPK_COINS, Ombrel::DiamondManager::PPK_DIAMONDS, Ombrel::KeyManager::PPK_KEYS})
        if (!store.HasKey(counter)) store.SetInt(counter, 0);
    store.SetInt(Ombrel::TapHint::PREF_KEY, 1);
}

}  // namespace bench
