/*
 * Sets up a run for the stored level number, then grows the column ahead of the figure. Start
 * picks the record and lays the opening segments before it prepares the other controllers, and
 * last of all starts a routine that tries one step per frame. The steps share position, the spot
 * for the next segment, and count, whose divisors decide what the segment carries. Side points are
 * worked out per segment and handed on twice: shuffled for choosing sides, and in fixed order for
 * recognising them.
 */
#include "level/LevelCreationManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/Random.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/FigurePlace.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "screens/Customize.h"
#include "store/LevelManager.h"

namespace Ombrel {

using engine::Vector3;

namespace {
// The authored first segment and fifteen copies make the opening stretch.
constexpr int OPENING_COPIES = 15;
constexpr const char* MARKED_SEGMENT_NAME = "İşaretli";
}  // namespace

void LevelCreationManager::Start() {
    int stored = LevelManager::Instance->Get() ? LevelManager::Instance->Get()->Level() : 1;
    levelNumber = stored;
    levelIndex = ChooseLevelConfigurationIndex(levelNumber);
    // Points into levelConfigurations itself, so growing or reassigning that vector during the
    // scene would leave it dangling. at() throws when the list is too short: level 50 needs index
    // 49.
    level = &levelConfigurations.at(static_cast<size_t>(levelIndex));
    SetMostClosingSpeed(ClosingSpeedBound(TopSpeed(*level)));
    ReservePools();

    listTrunk.push_back(firstTrunk);
    // With the authored segment at x = 0, the copies stand at x = 1 to 15 and position ends at 16,
    // where the routine carries on.
    position = firstTrunk->transform().position() + Vector3{1, 0, 0};
    for (int i = 1; i <= OPENING_COPIES; ++i) {
        engine::GameObject& copy = AppendSegment();
        if (i == OPENING_COPIES) copy.name = MARKED_SEGMENT_NAME;
    }
    controlThreeBranch = 0;
    controlTwoBranch = 0;

    if (gameManager) gameManager->PrepareGame();
    if (parentPlayerController) parentPlayerController->PrepareGame();
    if (playerController) playerController->PrepareGame();
    // The power-up rows show this level's locks and the stored durations.
    if (customize) customize->PreparePowerUpPayment();
    PlayerConnectedPowerItemConfiguration();
    // Again with the item chances of this character: spares for what it is likely to be given.
    ReservePools();
    StartCoroutine(RandomTrunkAndBranch());
}

engine::GameObject& LevelCreationManager::AppendSegment() {
    engine::GameObject& copy = engine::Instantiate(*trunkPrefab, position, engine::Quaternion::Identity());
    currentTrunk = &copy;
    listTrunk.push_back(currentTrunk);
    copy.transform().SetParent(&transform(), true);
    // Read back from the copy after parenting, so the next segment follows on from where this one
    // really stands.
    position = copy.transform().position() + Vector3{1, 0, 0};
    return copy;
}

void LevelCreationManager::ForgetTrunks(size_t n) {
    // Clamped to the list's length: asking for more than there is empties the list instead of
    // running past its end.
    listTrunk.erase(listTrunk.begin(),
                    listTrunk.begin() + static_cast<std::ptrdiff_t>(std::min(n, listTrunk.size())));
}

engine::Routine LevelCreationManager::RandomTrunkAndBranch() {
    co_await engine::NextFrame();
    for (;;) {
        TryAppendSegment();
        co_await engine::NextFrame();
    }
}

void LevelCreationManager::TryAppendSegment() {
    if (!gameManager || !playerController) return;
    // A blocked frame returns before count moves, so the decoration pattern resumes where it
    // stopped.
    if (gameManager->GameState() == GameState::GameOver || !playerController->isPlayerRunning ||
        playerController->isRotatingTrunk || playerController->touchDisable)
        return;
    if (maxNumberOfTrunk > reservedTrunks) ReservePools();
    engine::World& world = engine::World::Current();
    static const engine::TagId TRUNK = engine::Tags::Id(Tag::TRUNK);
    world.FindGameObjectsWithTag(TRUNK, temp);
    if (static_cast<int>(temp.size()) >= maxNumberOfTrunk) return;

    ++count;
    engine::GameObject& segment = AppendSegment();
    const SideArray sides = SidePointsOf(segment.transform().position());
    // Multiples of 6 get a branch set: 6, 12, 18. From 8 on, other multiples of 2, 3 or 5 get an
    // item: 8, 9, 10, 14, 15. The rest stay bare, such as 7, 11 and 13. The branch test must come
    // first, since every multiple of 6 also passes the item test.
    if (count >= 6 && count % 6 == 0) {
        PlaceBranchSet(ShuffledSidePoints(sides), sides);
    } else if (count >= 8 && (count % 2 == 0 || count % 3 == 0 || count % 5 == 0)) {
        PlaceItem(ShuffledSidePoints(sides), sides);
    }
}

LevelCreationManager::SideArray LevelCreationManager::SidePointsOf(Vector3 at) {
    // The order is fixed: callers unpack it as forward, back, up, down, and the placement tables
    // are indexed the same way.
    return {at + Vector3{0, 0, 0.5f}, at + Vector3{0, 0, -0.5f}, at + Vector3{0, 0.5f, 0},
            at + Vector3{0, -0.5f, 0}};
}

LevelCreationManager::SidePoints LevelCreationManager::ShuffledSidePoints(const SideArray& sides) {
    SidePoints shuffled;
    shuffled.reserve(4);
    bool taken[4] = {false, false, false, false};
    while (shuffled.size() < 4) {
        int i = engine::Random::Range(0, 4);
        // A side already taken costs a draw and is tried again, so the number of random draws
        // varies from segment to segment.
        if (taken[i]) continue;
        taken[i] = true;
        shuffled.push_back(sides[i]);
    }
    return shuffled;
}

void LevelCreationManager::PlaceBranchSet(const SidePoints& shuffled, const SideArray& sides) {
    if (level->isMixLevelBranchs) {
        auto& list = level->levelBranchs;
        int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            // Swaps each slot with itself or a later one, in place, so the order carries over to
            // the next branch set. levelBranchsNames is not shuffled along and stops matching
            // entry for entry.
            int j = engine::Random::Range(i, n);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    // Must precede the creation call, which reads it as 1 to 4 to pick the block angle and sets it
    // back to 0 after the fourth.
    ++localCount;
    // Each draw prefers one kind and falls back to the others in a fixed order.
    static const int PREFERENCE[4][4] = {{1, 2, 3, 4}, {2, 1, 3, 4}, {3, 1, 2, 4}, {4, 1, 2, 3}};
    const bool active[5] = {false, level->isOneBranchActive, level->isTwoBranchActive,
                            level->isThreeBranchActive, level->isFourBranchActive};
    // With only kinds 2 and 4 active, draws 0, 1 and 2 all end at kind 2 and only draw 3 gives
    // kind 4, so the fallback makes low kinds more frequent.
    int k = engine::Random::Range(0, 4);
    const auto& [f, b, u, d] = sides;
    for (int kind : PREFERENCE[k]) {
        if (!active[kind]) continue;
        switch (kind) {
            case 1:
                OneBranchCreationMethodCall(shuffled, f, b, u, d);
                break;
            case 2:
                TwoBranchCreationMethodCall(shuffled, f, b, u, d);
                break;
            case 3:
                ThreeBranchCreationMethodCall(shuffled, f, b, u, d);
                break;
            default:
                FourBranchCreationMethodCall(shuffled, f, b, u, d);
                break;
        }
        return;
    }
}

void LevelCreationManager::PlaceItem(const SidePoints& shuffled, const SideArray& sides) {
    const auto& [f, b, u, d] = sides;
    int k = engine::Random::Range(0, 10);
    // Draws 8 and 9, two in ten, are coins; 0 to 7 index the table below, so its order and size
    // are tied to these numbers.
    if (k >= 8) {
        if (level->isCoinActive) CreationCoinBranch(shuffled, f, b, u, d, objectCoin, level->coinFrequency);
        return;
    }
    struct Entry {
        bool active;
        engine::Ref<engine::GameObject> item;
        float chance;
    };
    // Diamond and gift chances come from the level record, the other six from the chosen
    // character.
    const Entry table[8] = {
        {level->isDiamondActive, objectDiamond, level->diamondFrequency},
        {level->isGiftActive, objectGift, level->giftFrequency},
        {level->isSpeedUpActive, objectSpeedUp, speedUpFrequency},
        {level->isMagnetActive, objectMagnet, magnetFrequency},
        {level->isShieldActive, objectShield, shieldFrequency},
        {level->isLazerCubeActive, objectLazerCube, lazerCubeFrequency},
        {level->isColorCubeActive, objectColorCube, colorCubeFrequency},
        {level->isBlackCubeActive, objectBlackCube, blackCubeFrequency},
    };
    const Entry& e = table[k];
    if (e.active) {
        CreationMainPowerUp(shuffled, f, b, u, d, e.item, e.chance);
    } else {
        // A disabled item turns into coin rows, whether or not the level's coins are on.
        CreationCoinBranch(shuffled, f, b, u, d, objectCoin, level->coinFrequency);
    }
}

}  // namespace Ombrel
