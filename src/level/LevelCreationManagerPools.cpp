// Room made in advance for what the column holds at once, so that a steady frame of the run asks
// the heap for nothing: every copy the level builder, the figure, the branches and the laser make
// during the run finds its storage ready. Segments, bursts and shots are counted at their upper
// bounds from the placement rules. Branches, coin rows and items are drawn by chance, and their
// upper bounds (every set full, every place the same item) are several times what a column ever
// holds; storage made for them and never used only spreads the live scene over more memory.
// Their spare storage is made for what a column holds with all but certainty (the mean and six
// standard deviations of the draws; a column beyond that makes one more copy, kept for the rest
// of the run), while the world's lists get room for the upper bounds.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Recycler.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "objects/LazerControl.h"
#include "player/PlayerController.h"

namespace Ombrel {

namespace {

// Released segments slide for a moment before they go: room for a few of them beyond the cap.
constexpr size_t SLIDING_SEGMENTS = 8;
// Children a segment may be given: four branches or four coin rows, and room to spare.
constexpr size_t SEGMENT_CHILDREN = 8;
// Of any 30 running numbers, 17 carry an item or coin rows (even, or a multiple of 3 or 5, but
// not of 6, which carry branch sets).
constexpr size_t ITEM_PLACES_PER_30 = 17;
// Coin rows of one place: one on each side.
constexpr size_t ROWS_PER_PLACE = 4;
// Seconds a pick-up's burst and a crumbling cube's burst stay.
constexpr float PICK_UP_BURST_SECONDS = PlayerController::BURST_LIFETIME;
constexpr float CUBE_BURST_SECONDS = 0.5f;
// Bursts of one branch's crumble (one per pair of cubes).
constexpr size_t BURSTS_PER_CRUMBLE = 12;
// Laser shots alive at once: four volleys of four, and a second activation's.
constexpr size_t SHOTS_PER_TEMPLATE = 2 * LazerControl::VOLLEYS;

// Recycled memory kept ready for the first routines of each kind the run starts (sounds,
// repaints, panels, shots) and the lists its copies fill: a base and a share per segment.
constexpr size_t RECYCLED_BYTES = 64 * 1024;
constexpr size_t RECYCLED_BYTES_PER_SEGMENT = 256;

// Standard deviations above the mean of a chance-drawn count that the pools make room for.
constexpr double SPREAD = 6.0;

// How many of `draws` draws of chance `chance` pass, with all but certainty (at most `draws`).
size_t LikelyPasses(size_t draws, double chance) {
    chance = std::clamp(chance, 0.0, 1.0);
    const double n = static_cast<double>(draws);
    const double mean = n * chance;
    const double likely = std::ceil(mean + SPREAD * std::sqrt(mean * (1.0 - chance))) + 1.0;
    return std::min(draws, static_cast<size_t>(likely));
}

// The item places that draw a coin row: two in ten, and those of the items the level leaves off.
double CoinRowShare(const LevelConfiguration& level) {
    const bool on[] = {level.isDiamondActive,   level.isGiftActive,     level.isSpeedUpActive,
                       level.isMagnetActive,    level.isShieldActive,   level.isLazerCubeActive,
                       level.isColorCubeActive, level.isBlackCubeActive};
    double share = level.isCoinActive ? 2 : 0;
    for (bool active : on) share += active ? 0 : 1;
    return share / 10.0;
}

// The largest chance that a branch set of the level is placed.
double SetChance(const LevelConfiguration& level) {
    double most = 0;
    if (level.isOneBranchActive) most = std::max<double>(most, level.oneBranchFrequency);
    if (level.isTwoBranchActive) most = std::max<double>(most, level.twoBranchFrequency);
    if (level.isThreeBranchActive) most = std::max<double>(most, level.threeBranchFrequency);
    if (level.isFourBranchActive) most = std::max<double>(most, level.fourBranchFrequency);
    return most;
}

// Branches one set of the level can place: one, three (two-branch sets fill three sides), two or four.
size_t BranchesPerSet(const LevelConfiguration& level) {
    size_t most = 0;
    if (level.isOneBranchActive) most = std::max<size_t>(most, 1);
    if (level.isTwoBranchActive) most = std::max<size_t>(most, 3);
    if (level.isThreeBranchActive) most = std::max<size_t>(most, 2);
    if (level.isFourBranchActive) most = 4;
    return most;
}

// Sides whose branches are copies of the template at `index` (any side on mixing levels).
size_t SidesOf(const LevelConfiguration& level, size_t index) {
    if (level.isMixLevelBranchs) return 4;
    const Vector4& which = level.differentCreationBranch;
    size_t sides = 0;
    for (float side : {which.x, which.y, which.z, which.w})
        sides += static_cast<size_t>(std::trunc(side)) == index;
    return sides;
}

}  // namespace

void LevelCreationManager::ReservePools() {
    if (!level) return;
    engine::World& world = engine::World::Current();
    const size_t cap = static_cast<size_t>(std::max(maxNumberOfTrunk, 1));
    const size_t segments = cap + SLIDING_SEGMENTS;
    reservedTrunks = maxNumberOfTrunk;
    if (trunkPrefab) world.Reserve(*trunkPrefab, segments, SEGMENT_CHILDREN);
    // The column holds its segments as children. Segments made before the pools (the authored
    // first one) get the room a spare has: their storage is reused for later segments.
    transform().ReserveChildren(transform().childCount() + segments);
    const size_t segmentChildren =
        (trunkPrefab ? trunkPrefab->transform().childCount() : 0) + SEGMENT_CHILDREN;
    if (engine::GameObject* first = firstTrunk.Get()) first->transform().ReserveChildren(segmentChildren);
    for (const engine::Ref<engine::GameObject>& trunk : listTrunk)
        if (engine::GameObject* segment = trunk.Get()) segment->transform().ReserveChildren(segmentChildren);

    const size_t allSets = segments / 6 + 1;
    const size_t sets = LikelyPasses(allSets, SetChance(*level));
    const size_t perSet = BranchesPerSet(*level);
    size_t crumbling = 0;  // branches that can crumble within one burst's life
    for (size_t i = 0; i < level->levelBranchs.size(); ++i) {
        const engine::GameObject* branch = level->levelBranchs[i].Get();
        if (!branch) continue;
        const size_t perTemplate = std::min(perSet, SidesOf(*level, i));
        world.ReserveRoom(*branch, allSets * perTemplate);
        world.Reserve(*branch, sets * perTemplate);
        crumbling = std::max(crumbling, perSet);
    }

    const size_t places = (segments + 29) / 30 * ITEM_PLACES_PER_30;
    const double coinRows = CoinRowShare(*level) * level->coinFrequency;
    if (objectCoin) {
        world.ReserveRoom(*objectCoin, places * ROWS_PER_PLACE);
        world.Reserve(*objectCoin, LikelyPasses(places, coinRows) * ROWS_PER_PLACE);
    }
    // A place draws one item of ten, then the item's own chance. An item the level does not switch
    // on is never placed (its places get coin rows).
    struct Item {
        const engine::Ref<engine::GameObject>* tmpl;
        bool active;
        float chance;
    };
    const Item items[] = {{&objectDiamond, level->isDiamondActive, level->diamondFrequency},
                          {&objectGift, level->isGiftActive, level->giftFrequency},
                          {&objectSpeedUp, level->isSpeedUpActive, speedUpFrequency},
                          {&objectMagnet, level->isMagnetActive, magnetFrequency},
                          {&objectShield, level->isShieldActive, shieldFrequency},
                          {&objectLazerCube, level->isLazerCubeActive, lazerCubeFrequency},
                          {&objectColorCube, level->isColorCubeActive, colorCubeFrequency},
                          {&objectBlackCube, level->isBlackCubeActive, blackCubeFrequency}};
    for (const Item& item : items)
        if (const engine::GameObject* tmpl = item.tmpl->Get(); tmpl && item.active) {
            world.ReserveRoom(*tmpl, places);
            world.Reserve(*tmpl, LikelyPasses(places, item.chance / 10.0));
        }

    // Bursts: a pick-up's for every item on the segments the figure passes in a burst's life at
    // the level's top speed and on those the magnet reaches, and a crumble's for the branches met
    // meanwhile and those the laser's shots break.
    PlayerController* figure = playerController.Get();
    const float topSpeed = std::max(level->levelPlayerMaxSpeed, 1.0f);
    const float magnetReach = gameManager ? gameManager->magnetModeRadius : 0.0f;
    const size_t coinsPerRow = objectCoin ? std::max<size_t>(objectCoin->transform().childCount(), 1) : 1;
    const size_t reached = static_cast<size_t>(std::ceil(topSpeed * PICK_UP_BURST_SECONDS + magnetReach)) + 1;
    if (figure && figure->destroyedParticle)
        world.Reserve(*figure->destroyedParticle, reached * ROWS_PER_PLACE * coinsPerRow);
    const size_t setsMet = static_cast<size_t>(std::ceil(topSpeed * CUBE_BURST_SECONDS / 6)) + 1;
    const size_t crumbles = setsMet * crumbling + SHOTS_PER_TEMPLATE * 4;
    for (const engine::Ref<engine::GameObject>& tmpl : level->levelBranchs) {
        const engine::GameObject* root = tmpl.Get();
        const engine::GameObject* branch = root && root->transform().childCount() > 0
                                               ? &root->transform().GetChild(0)->gameObject()
                                               : nullptr;
        const auto* controller = branch ? branch->GetComponent<BranchController>() : nullptr;
        if (controller && controller->destroyedParticle)
            world.Reserve(*controller->destroyedParticle, crumbles * BURSTS_PER_CRUMBLE);
    }

    if (figure && figure->lazerCube)
        if (const auto* laser = figure->lazerCube->GetComponent<LazerControl>())
            for (const engine::Ref<engine::GameObject>* shot :
                 {&laser->topLazerPrefab, &laser->bottomLazerPrefab, &laser->leftLazerPrefab,
                  &laser->rightLazerPrefab})
                if (const engine::GameObject* tmpl = shot->Get()) world.Reserve(*tmpl, SHOTS_PER_TEMPLATE);

    engine::Recycler::Reserve(RECYCLED_BYTES + segments * RECYCLED_BYTES_PER_SEGMENT);
}

}  // namespace Ombrel
