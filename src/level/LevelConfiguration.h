#pragma once
// One level's record: which branch-set templates the level uses and how they are turned, which
// kinds of branch sets and items may appear and how often, the figure's colours and speeds, the
// passes that complete the level and its prizes. Read from data/levels.json at start-up; the level
// builder picks one per scene start and every other part of the game only reads it.
//
// Template fields come in two halves. The data names the templates (`levelBranchsNames`,
// `openPowerUpName`); the scene builder, which owns the templates, fills the engine references
// (`levelBranchs`, `openPowerUp`) on its own copy of the record at every scene load, entry for entry
// in the authored order. The records loaded at start-up keep empty references.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Ombrel {

// Four floats; differentCreationBranch uses them as one template index per side.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(Vector4, Vector4) = default;
};

// The fields in the order the game declares them; a new record has every number 0, every flag
// false and every list empty, like a record no designer has filled in yet.
struct LevelConfiguration {
    std::vector<engine::Ref<engine::GameObject>> levelBranchs;  // filled by the scene from levelBranchsNames
    Vector4 differentCreationBranch;         // template index per side: x forward, y back, z up, w down
    int levelForCompleteBranch = 0;          // correct passes that complete the level
    bool isMixLevelBranchs = false;          // shuffle levelBranchs before every branch set
    std::vector<engine::Color> playerColor;  // candidate colours of the figure
    int playerColorIndex = 0;                // the figure's colour when isPlayerColorChange is false
    bool isPlayerColorChange = false;        // the figure changes colour on every correct pass
    float levelPlayerSpeed = 0;              // carrier's normal speed, units per second
    float levelPlayerMaxSpeed = 0;           // carrier's speed-up speed, units per second
    int feedBackForSetOne = 0;               // carried, read by nothing
    int feedBackForSetTwo = 0;               // carried, read by nothing
    int feedBackForOneSetPrize = 0;          // carried, read by nothing
    int feedBackForTwoSetPrize = 0;          // carried, read by nothing
    bool isCoinActive = false;
    bool isDiamondActive = false;
    bool isSpeedUpActive = false;
    bool isMagnetActive = false;
    bool isShieldActive = false;
    bool isGiftActive = false;
    bool isBlackCubeActive = false;
    bool isColorCubeActive = false;
    bool isLazerCubeActive = false;
    engine::Ref<engine::GameObject> openPowerUp;  // carried, read by nothing; filled from openPowerUpName
    float powerUpGamePlayMinSpeed = 0;            // carrier's speed while a special cube acts
    bool isOneBranchActive = false;
    bool isTwoBranchActive = false;    // sets of CreationTwoBranch, which fills three sides
    bool isThreeBranchActive = false;  // sets of CreationThreeBranch, which fills two sides
    bool isFourBranchActive = false;
    float firstBranchBlock = 0;   // degrees about the column axis, first set of every cycle of four
    float secondBranchBlock = 0;  // the same, second set
    float thirdBranchBlock = 0;   // the same, third set
    float fourthBranchBlock = 0;  // the same, fourth set
    bool isRotatePlayer = false;  // a tap turns the figure around the trunk, not the trunk
    bool isSwipeColor = false;    // branch sets alternate their colours on a timer
    bool isPrizeKey = false;      // level-up prize is keys
    bool isPrizeCoin = false;     // level-up prize is coins (when not keys)
    bool isPrizeDiamond = false;  // level-up prize is diamonds (when neither of the above)
    int prizeAmount = 0;
    int goodJobPrizeValue = 0;
    int goodJobPrizeClass = 0;  // 0 coins, 1 diamonds, anything else keys
    int thatNicePrizeValue = 0;
    int thatNicePrizeClass = 0;
    int perfectPrizeValue = 0;
    int perfectPrizeClass = 0;
    float coinFrequency = 0;  // chances in 0..1: a draw in [0, 1] at most the value passes
    float diamondFrequency = 0;
    float giftFrequency = 0;
    float fourBranchFrequency = 0;
    float threeBranchFrequency = 0;
    float twoBranchFrequency = 0;
    float oneBranchFrequency = 0;

    // Names of the templates as the data gives them; levelBranchsNames[i] names levelBranchs[i]
    // in the authored order. An empty openPowerUpName means no template.
    std::vector<std::string> levelBranchsNames;
    std::string openPowerUpName;
};

// The level records every game needs: levels 1 to 50, one record each.
inline constexpr int MIN_LEVEL_CONFIGURATIONS = 50;
// Beyond level 50 a record is drawn from the zero-based indices FIRST_REPLAY_INDEX up to, not
// including, REPLAY_END_INDEX: records 36 to 50.
inline constexpr int FIRST_REPLAY_INDEX = 35;
inline constexpr int REPLAY_END_INDEX = 50;

// The fastest the carrier runs on a level: its normal, speed-up and special-cube speeds.
inline float TopSpeed(const LevelConfiguration& level) {
    float top = level.levelPlayerSpeed > level.levelPlayerMaxSpeed ? level.levelPlayerSpeed
                                                                   : level.levelPlayerMaxSpeed;
    return top > level.powerUpGamePlayMinSpeed ? top : level.powerUpGamePlayMinSpeed;
}

// The zero-based record index for a level number when it does not depend on chance: level L of 1
// to 50 uses index L - 1 (a stored level below 1 uses the first record); empty beyond level 50.
std::optional<int> FixedLevelConfigurationIndex(int levelNumber);

// The zero-based record index for a level number, drawing from records 36 to 50 (one integer draw
// of engine::Random) beyond level 50. Called once per scene start by the level builder.
int ChooseLevelConfigurationIndex(int levelNumber);

}  // namespace Ombrel
