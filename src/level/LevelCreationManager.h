#pragma once
// Builds the column the figure rides on. On its first frame it chooses the level's record, lays out
// the opening stretch, prepares the run and then appends one segment per frame (while fewer live
// segments than the cap exist), decorating each appended segment by its running number with a
// branch set, an item, or nothing.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/InlineVector.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "level/LevelConfiguration.h"

namespace Ombrel {

class GameManager;
class ParentPlayerController;
class PlayerController;
class Customize;

class LevelCreationManager : public engine::Component {
public:
    // Copies of the level records with their template references filled by the scene; level 1 first.
    std::vector<LevelConfiguration> levelConfigurations;
    engine::Ref<GameManager> gameManager;
    engine::Ref<ParentPlayerController> parentPlayerController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<Customize> customize;  // the customize screen; its refresh is skipped while none exists

    LevelConfiguration* level =
        nullptr;          // the record chosen for this scene (points into levelConfigurations)
    int levelNumber = 0;  // the level number the record was chosen for
    int levelIndex = -1;  // the chosen record's index in levelConfigurations
    // The latest search for "Trunk" objects, filled in place every frame. Only its length is
    // read (the carrier's cap); an entry may be gone by the next frame.
    std::vector<engine::GameObject*> temp;
    int count = 0;       // segments appended by the routine (the opening stretch not counted)
    int localCount = 0;  // place of the next branch set in the cycle of four block angles
    // The column's segments in creation order, from the oldest the conveyor has not yet let go
    // of: the conveyor drops the entries it is done with (see ForgetTrunks).
    std::vector<engine::Ref<engine::GameObject>> listTrunk;
    engine::Ref<engine::GameObject> currentTrunk;         // the segment created last
    engine::Ref<engine::GameObject> trunkPrefab;          // the segment template (tagged "Trunk")
    engine::Ref<engine::GameObject> firstTrunk;           // the authored first segment
    engine::Vector3 position{};                           // where the next segment goes
    int maxNumberOfTrunk = 60;                            // cap on live "Trunk" objects
    engine::Ref<engine::GameObject> currentBranchPrefab;  // branch set or coin row placed last
    int controlThreeBranch = 0;
    int controlTwoBranch = 0;
    engine::Ref<engine::GameObject> objectCoin, objectDiamond, objectSpeedUp, objectMagnet, objectShield,
        objectGift, objectBlackCube, objectColorCube, objectLazerCube;
    float shieldFrequency = 0, magnetFrequency = 0, speedUpFrequency = 0, blackCubeFrequency = 0,
          colorCubeFrequency = 0, lazerCubeFrequency = 0;

    // The start-up: choose the record, lay the opening stretch, prepare the run, start generating.
    void Start() override;
    // Appends one segment per frame while the run allows it; runs until the scene is unloaded.
    engine::Routine RandomTrunkAndBranch();
    // One step of the routine: appends and decorates a segment when the run allows it.
    void TryAppendSegment();
    // Drops the first n entries of listTrunk: segments the conveyor has released (and that are
    // removed or sliding away under their own routine). Keeps the list as long as the column.
    void ForgetTrunks(size_t n);

    // ---- placement on currentTrunk ----
    using SidePoints = engine::InlineVector<engine::Vector3, 4>;  // a segment has four sides
    // Sets the six character-dependent item chances from the chosen character.
    void PlayerConnectedPowerItemConfiguration();
    void OneBranchCreationMethodCall(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                                     engine::Vector3 backPos, engine::Vector3 upPos, engine::Vector3 downPos);
    void TwoBranchCreationMethodCall(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                                     engine::Vector3 backPos, engine::Vector3 upPos, engine::Vector3 downPos);
    void ThreeBranchCreationMethodCall(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                                       engine::Vector3 backPos, engine::Vector3 upPos,
                                       engine::Vector3 downPos);
    void FourBranchCreationMethodCall(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                                      engine::Vector3 backPos, engine::Vector3 upPos,
                                      engine::Vector3 downPos);
    void CreationOneBranch(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                           engine::Vector3 backPos, engine::Vector3 upPos, engine::Vector3 downPos,
                           float currentTrunkRotation);
    // Fills three sides (the name does not match the count).
    void CreationTwoBranch(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                           engine::Vector3 backPos, engine::Vector3 upPos, engine::Vector3 downPos,
                           float currentTrunkRotation);
    // Fills two sides (the name does not match the count).
    void CreationThreeBranch(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                             engine::Vector3 backPos, engine::Vector3 upPos, engine::Vector3 downPos,
                             float currentTrunkRotation);
    void CreationFourBranch(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                            engine::Vector3 backPos, engine::Vector3 upPos, engine::Vector3 downPos,
                            float currentTrunkRotation);
    // One single item on one random side, with the given chance.
    void CreationMainPowerUp(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                             engine::Vector3 backPos, engine::Vector3 upPos, engine::Vector3 downPos,
                             engine::Ref<engine::GameObject> item, float creationFreQuency);
    // Coin rows on all four sides, with the given chance.
    void CreationCoinBranch(SidePoints lastListPositionOfBranch, engine::Vector3 forwarPos,
                            engine::Vector3 backPos, engine::Vector3 upPos, engine::Vector3 downPos,
                            engine::Ref<engine::GameObject> item, float creationFreQuency);

    // The six item chances for each character sequence number 0 to 14: shield, magnet, speed-up,
    // black cube, colour cube, laser cube.
    static const float ITEM_CHANCES[15][6];

    // Makes room, before the run needs it, for everything a column of `maxNumberOfTrunk`
    // segments can hold at once on this level (segments, branches, coin rows, items, bursts and
    // laser shots), so that no frame of the run grows a pool. Done on the first frame and again
    // whenever the cap has risen past what was reserved.
    void ReservePools();
    int reservedTrunks = 0;  // the cap the pools were last reserved for

private:
    enum class Side { Forward, Back, Up, Down };
    using Maker = void (LevelCreationManager::*)(SidePoints, engine::Vector3, engine::Vector3,
                                                 engine::Vector3, engine::Vector3, float);

    // The four side points of a segment, in the order forward, back, up, down.
    using SideArray = std::array<engine::Vector3, 4>;

    engine::GameObject& AppendSegment();
    static SideArray SidePointsOf(engine::Vector3 at);
    // The four side points in a random order (one draw per try until every side is taken).
    static SidePoints ShuffledSidePoints(const SideArray& sides);
    void PlaceBranchSet(const SidePoints& shuffled, const SideArray& sides);
    void PlaceItem(const SidePoints& shuffled, const SideArray& sides);
    void DispatchBranchSet(Maker maker, SidePoints points, engine::Vector3 f, engine::Vector3 b,
                           engine::Vector3 u, engine::Vector3 d);
    void PlaceBranchOnSide(engine::Vector3 point, engine::Vector3 f, engine::Vector3 b, engine::Vector3 u,
                           engine::Vector3 d, bool usePlayerMat);
    void FinishBranchSet(float currentTrunkRotation);
    static Side SideOf(engine::Vector3 point, engine::Vector3 f, engine::Vector3 b, engine::Vector3 u,
                       engine::Vector3 d);
};

}  // namespace Ombrel
