// Decorating the segment just appended: branch sets of four kinds, coin rows and single items.
#include <cmath>

#include "engine/Random.h"
#include "engine/World.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "store/Character.h"
#include "store/CharacterManager.h"

namespace Ombrel {

using engine::Quaternion;
using engine::Vector3;

const float LevelCreationManager::ITEM_CHANCES[15][6] = {
    {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {0.5f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
    {0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f},   {0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f},
    {0.75f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f},   {0.75f, 0.75f, 0.5f, 0.25f, 0.25f, 0.25f},
    {0.75f, 0.75f, 0.75f, 0.25f, 0.25f, 0.25f}, {0.75f, 0.75f, 0.75f, 0.5f, 0.25f, 0.25f},
    {0.75f, 0.75f, 0.75f, 0.5f, 0.5f, 0.25f},   {0.75f, 0.75f, 0.75f, 0.5f, 0.5f, 0.5f},
    {0.75f, 0.75f, 0.75f, 0.75f, 0.5f, 0.5f},   {0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.5f},
    {0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f}, {0.75f, 0.75f, 0.75f, 0.75f, 1.0f, 0.5f},
    {0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 1.0f},
};

namespace {

// Rotation about the column axis of a branch set or coin row on each side (forward, back, up, down).
constexpr float SIDE_ROTATION[4] = {0, 180, 270, 90};
// Offset of a coin row from its side point, and of a single item, with the item's rotation.
const Vector3 COIN_OFFSET[4] = {{0, 0, 0.5f}, {0, 0, -0.5f}, {0, 0.5f, 0}, {0, -0.5f, 0}};
const Vector3 ITEM_OFFSET[4] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
// Items have their own angles: on the up side an item is not turned at all, where a branch or coin
// row is turned by 270.
constexpr float ITEM_ROTATION[4] = {90, -90, 0, 180};

// The column grows along x, so turning about x moves things around the column and not along it.
Quaternion AboutX(float degrees) {
    return Quaternion::Euler(degrees, 0, 0);
}

}  // namespace

// Recovers the side from the position alone, because shuffling loses the index. The result is cast
// to int to index the side tables, so the enum order must match theirs.
LevelCreationManager::Side LevelCreationManager::SideOf(Vector3 point, Vector3 f, Vector3 b, Vector3 u,
                                                        Vector3 d) {
    if (Vector3::Approximately(point, f)) return Side::Forward;
    if (Vector3::Approximately(point, b)) return Side::Back;
    if (Vector3::Approximately(point, u)) return Side::Up;
    (void)d;
    // Whatever matches none of the first three counts as down, so callers must pass one of the
    // segment's own four points.
    return Side::Down;
}

void LevelCreationManager::PlayerConnectedPowerItemConfiguration() {
    CharacterManager* manager = CharacterManager::Instance->Get();
    Character* record = manager ? manager->CurrentCharacter() : nullptr;
    // Without a manager or a current character the six chances stay as they were, which is 0
    // unless something else has set them.
    if (!record) return;
    int n = record->characterSequenceNumber;
    if (n < 0 || n > 14) return;  // the chances keep their construction value
    const float* row = ITEM_CHANCES[n];
    // The column order is fixed by the table: for sequence number 3 the row starts 0.5, 0.5, 0.5,
    // 0.25, giving shield, magnet and speed-up 0.5 and the black cube 0.25.
    shieldFrequency = row[0];
    magnetFrequency = row[1];
    speedUpFrequency = row[2];
    blackCubeFrequency = row[3];
    colorCubeFrequency = row[4];
    lazerCubeFrequency = row[5];
}

// ---- branch sets ---------------------------------------------------------------------------

void LevelCreationManager::DispatchBranchSet(Maker maker, SidePoints points, Vector3 f, Vector3 b, Vector3 u,
                                             Vector3 d) {
    // The block angle comes from the set's place in the cycle of four.
    float angle;
    // PlaceBranchSet has already counted this set, so the first set arrives here as 1 and takes
    // firstBranchBlock; the fifth does so again.
    switch (localCount) {
        case 1:
            angle = level->firstBranchBlock;
            break;
        case 2:
            angle = level->secondBranchBlock;
            break;
        case 3:
            angle = level->thirdBranchBlock;
            break;
        case 4:
            angle = level->fourthBranchBlock;
            break;
        default:
            return;
    }
    (this->*maker)(std::move(points), f, b, u, d, angle);
    // Runs even when the maker's chance draw failed and nothing was placed, so a skipped set still
    // uses up its angle in the cycle.
    if (localCount == 4) localCount = 0;  // the next set starts the cycle again
}

void LevelCreationManager::OneBranchCreationMethodCall(SidePoints l, Vector3 f, Vector3 b, Vector3 u,
                                                       Vector3 d) {
    DispatchBranchSet(&LevelCreationManager::CreationOneBranch, std::move(l), f, b, u, d);
}
void LevelCreationManager::TwoBranchCreationMethodCall(SidePoints l, Vector3 f, Vector3 b, Vector3 u,
                                                       Vector3 d) {
    DispatchBranchSet(&LevelCreationManager::CreationTwoBranch, std::move(l), f, b, u, d);
}
void LevelCreationManager::ThreeBranchCreationMethodCall(SidePoints l, Vector3 f, Vector3 b, Vector3 u,
                                                         Vector3 d) {
    DispatchBranchSet(&LevelCreationManager::CreationThreeBranch, std::move(l), f, b, u, d);
}
void LevelCreationManager::FourBranchCreationMethodCall(SidePoints l, Vector3 f, Vector3 b, Vector3 u,
                                                        Vector3 d) {
    DispatchBranchSet(&LevelCreationManager::CreationFourBranch, std::move(l), f, b, u, d);
}

// Places one branch on the side that point belongs to. The template is chosen by side, through
// differentCreationBranch, and not by the kind of set; the other four points serve only to
// recognise the side.
void LevelCreationManager::PlaceBranchOnSide(Vector3 point, Vector3 f, Vector3 b, Vector3 u, Vector3 d,
                                             bool usePlayerMat) {
    int side = static_cast<int>(SideOf(point, f, b, u, d));
    const Vector4& which = level->differentCreationBranch;
    float index = side == 0 ? which.x : (side == 1 ? which.y : (side == 2 ? which.z : which.w));
    // The index is stored as a float and cut to a whole number, so 2.9 picks entry 2; an index
    // past the end makes at() throw. When the level mixes its templates, the index names a slot in
    // the shuffled list, so the same side can get a different template in each set.
    const engine::Ref<engine::GameObject>& tmpl =
        level->levelBranchs.at(static_cast<size_t>(std::trunc(index)));
    engine::GameObject& copy = engine::Instantiate(*tmpl, point, AboutX(SIDE_ROTATION[side]));
    // Overwritten by each branch, so after a whole set it refers to the last one placed.
    currentBranchPrefab = &copy;
    copy.transform().SetParent(&currentTrunk->transform(), true);
    // Colour swiping is set on the branch's first child, so a template without children is left as
    // it is; the check also keeps GetChild(0) from being asked for a missing child.
    if (!level->isSwipeColor || copy.transform().childCount() == 0) return;
    auto* branch = copy.transform().GetChild(0)->gameObject().GetComponent<BranchController>();
    if (!branch) return;
    branch->isColorSwipeMode = true;
    // Only ever switched on here, so when the argument is false the template's own setting stands.
    if (usePlayerMat) branch->usePlayerMat = true;
}

void LevelCreationManager::FinishBranchSet(float currentTrunkRotation) {
    // The segment turns with its branches, so the block angle turns the whole set around the column.
    currentTrunk->transform().SetLocalRotation(AboutX(currentTrunkRotation));
}

void LevelCreationManager::CreationOneBranch(SidePoints l, Vector3 f, Vector3 b, Vector3 u, Vector3 d,
                                             float rot) {
    // A failed draw returns before FinishBranchSet, so the segment stays both bare and unturned.
    // The other branch makers do the same.
    if (engine::Random::value() > level->oneBranchFrequency) return;
    int i = engine::Random::Range(0, 4);
    PlaceBranchOnSide(l[static_cast<size_t>(i)], f, b, u, d, false);
    FinishBranchSet(rot);
}

void LevelCreationManager::CreationTwoBranch(SidePoints l, Vector3 f, Vector3 b, Vector3 u, Vector3 d,
                                             float rot) {
    if (engine::Random::value() > level->twoBranchFrequency) return;
    // The list shrinks from 4 to 1, with draws over 4, 3 and then 2 entries. Erasing the used
    // point keeps a side from being filled twice, and l is this method's own copy, so the caller's
    // list is untouched. controlTwoBranch goes up by 3 per set.
    while (l.size() > 1) {  // three sides: one stays free
        int i = engine::Random::Range(0, static_cast<int>(l.size()));
        PlaceBranchOnSide(l[static_cast<size_t>(i)], f, b, u, d, false);
        l.erase(l.begin() + i);
        ++controlTwoBranch;
    }
    FinishBranchSet(rot);
}

void LevelCreationManager::CreationThreeBranch(SidePoints l, Vector3 f, Vector3 b, Vector3 u, Vector3 d,
                                               float rot) {
    if (engine::Random::value() > level->threeBranchFrequency) return;
    // The same scheme stopped one step earlier: draws over 4 and 3 entries, two branches placed,
    // and controlThreeBranch up by 2.
    while (l.size() > 2) {  // two sides: two stay free
        int i = engine::Random::Range(0, static_cast<int>(l.size()));
        PlaceBranchOnSide(l[static_cast<size_t>(i)], f, b, u, d, false);
        l.erase(l.begin() + i);
        ++controlThreeBranch;
    }
    FinishBranchSet(rot);
}

void LevelCreationManager::CreationFourBranch(SidePoints l, Vector3 f, Vector3 b, Vector3 u, Vector3 d,
                                              float rot) {
    if (engine::Random::value() > level->fourBranchFrequency) return;
    // No side has to be drawn as all four are filled. This is the only maker that passes true for
    // usePlayerMat, which takes effect only on levels with isSwipeColor.
    for (Vector3 point : l) PlaceBranchOnSide(point, f, b, u, d, true);
    FinishBranchSet(rot);
}

// ---- items ---------------------------------------------------------------------------------

void LevelCreationManager::CreationMainPowerUp(SidePoints l, Vector3 f, Vector3 b, Vector3 u, Vector3 d,
                                               engine::Ref<engine::GameObject> item,
                                               float creationFreQuency) {
    float r = engine::Random::value();
    int i = engine::Random::Range(0, 4);  // both draws happen every time
    // A missing template is skipped quietly, as is a draw above the chance.
    if (r > creationFreQuency || !item) return;
    Vector3 point = l[static_cast<size_t>(i)];
    int side = static_cast<int>(SideOf(point, f, b, u, d));
    engine::GameObject& copy =
        engine::Instantiate(*item, point + ITEM_OFFSET[side], AboutX(ITEM_ROTATION[side]));
    // Parented to the segment like a branch, but currentBranchPrefab is left alone and the segment
    // is not turned, so block angles do not affect items.
    copy.transform().SetParent(&currentTrunk->transform(), true);
}

void LevelCreationManager::CreationCoinBranch(SidePoints l, Vector3 f, Vector3 b, Vector3 u, Vector3 d,
                                              engine::Ref<engine::GameObject> item, float creationFreQuency) {
    // One draw decides for the whole segment: either all four sides get a coin row or none does.
    if (engine::Random::value() > creationFreQuency || !item) return;
    for (Vector3 point : l) {
        int side = static_cast<int>(SideOf(point, f, b, u, d));
        engine::GameObject& copy =
            engine::Instantiate(*item, point + COIN_OFFSET[side], AboutX(SIDE_ROTATION[side]));
        currentBranchPrefab = &copy;
        copy.transform().SetParent(&currentTrunk->transform(), true);
    }
}

}  // namespace Ombrel
