#pragma once
// One playable character: its place in the character list, its name (which is also its key in the
// settings store), its price in coins and whether it is owned. The character's object also carries
// the look the figure takes when it is chosen (a mesh renderer with the character's material).
#include <string>

#include "engine/Component.h"

namespace Ombrel {

class Character : public engine::Component {
public:
    // Editor data.
    int characterSequenceNumber = 0;  // stored as CurrentCharacterIndex when chosen; picks the item chances
    std::string characterName;        // upper-cased at creation; the settings key of the unlock state
    int price = 0;                    // in coins
    bool isFree = false;              // owned without buying

    // The stored value under the name that marks a bought character.
    static constexpr int UNLOCKED = 1;

    // Upper-cases characterName in place, so names differing only in case share one key.
    void Awake() override;

    // Free, or bought (the integer stored under the name is 1).
    bool IsUnlocked() const;
    // Owned already: true, nothing charged. Otherwise, with at least `price` coins: stores the unlock,
    // saves the store, removes the coins and returns true. Otherwise false and nothing changes.
    bool Unlock();
    // The settings key of the unlock state: the name in upper case.
    std::string StoredKey() const;
};

}  // namespace Ombrel
