#pragma once
// The figure: the tap that turns the column (or the carrier), the direction reversal, the blocked
// ray, the contacts with branches, items and segments, the two deaths (a wrong colour, falling
// behind the left edge), the distance score, the painting of touched segments and the level-end
// sweep. One per game scene, on the object tagged "Player".
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ProgramStatic.h"
#include "engine/Rendering.h"
#include "engine/Routine.h"
#include "flow/GameState.h"

namespace engine {
class BoxCollider;
}

namespace Ombrel {

class GameManager;
class LevelCreationManager;
class ParentPlayerController;

class PlayerController : public engine::Component {
public:
    // Pixels beyond the left screen edge at which a figure held back is lost.
    static constexpr float OFF_SCREEN_MARGIN = 70;
    // The blocked ray starts this far above the figure and reaches this far along +x.
    static constexpr float BLOCK_RAY_HEIGHT = 0.5f;
    static constexpr float BLOCK_RAY_LENGTH = 0.1f;
    // Seconds before a direction reversal can happen again.
    static constexpr float REVERSAL_REARM_SECONDS = 3;
    // Degrees per second of the start-of-run turn toward +x.
    static constexpr float START_TURN_SPEED = 200;
    // One point per this many units the carrier is set to travel.
    static constexpr float SCORE_INTERVAL = 5;
    // Seconds from touching a segment to painting it, by speed tier.
    static constexpr float MAX_SPEED_PAINT_DELAY = 0.1f;
    static constexpr float NORMAL_SPEED_PAINT_DELAY = 0.5f;
    static constexpr float LOW_SPEED_PAINT_DELAY = 1;
    // Seconds a burst stays.
    static constexpr float BURST_LIFETIME = 1;

    // Raised once per death of the figure; the game manager pauses the run on it.
    static inline engine::ProgramStatic<engine::Event<>> PlayerDie{};

    // ---- editor data ----
    engine::Ref<ParentPlayerController>
        parentPlayerController;                              // the carrier (turned on isRotatePlayer levels)
    engine::Ref<LevelCreationManager> levelCreationManager;  // its level is the current record
    engine::Ref<GameManager> gameManager;                    // run state, power-up flags, turn tuning
    std::string dieAnim;                                     // the animator state played at death
    std::string playingAnim;                                 // the running state a continue restarts
    engine::Ref<engine::GameObject> destroyedParticle;       // burst template (pick-ups and death)
    engine::Material* destroyedParticleMat = nullptr;  // the burst's material, tinted with the player colour
    engine::Material* playerMat = nullptr;  // the player colour material ("_BaseColor" is the colour)
    engine::Material* trunkMat = nullptr;   // plain trunk material
    // The black-hole, colour-box and laser attachments; hidden at run start.
    engine::Ref<engine::GameObject> blackCube, colorCube, lazerCube;
    engine::Ref<engine::GameObject> confetiPartical;  // confetti template
    // A small part of the figure in the chosen character's own colour; the body wears the player colour.
    engine::Ref<engine::GameObject> characterAccent;

    // ---- run state ----
    bool isPlayerRunning = false;           // the figure is in a live run
    bool touchDisable = true;               // taps are ignored
    bool isRotatingTrunk = false;           // a quarter turn is in progress
    bool isBlockedByBranch = false;         // the last ray found a branch straight ahead
    engine::Vector3 dirRotate{};            // axis of the next turn: (1, 0, 0) or (-1, 0, 0)
    int dirTurn = 0;                        // turn direction sign
    bool check = true;                      // the direction reversal is armed
    bool isPlayerRotated = false;           // the start-of-run turn was made
    float rotateAngle = 0;                  // signed angle of the current turn (90 or -90)
    float fixedAngle = 0;                   // degrees about x the turned object must end at
    int checkRotateTrunk = 0;               // accepted taps
    engine::Material* branchMat = nullptr;  // material of the last branch compared
    bool changePlayerColor = false;         // a colour cube acts: passes do not change the player colour
    bool isNewLevel = false;                // the level-end sweep runs
    // The growing size of the trigger volume during the sweep.
    float colliderSizeX = 0, colliderSizeY = 0, colliderSizeZ = 0;

    // Readies the figure for a run: skin, facing -x, score 0, turn direction, attachments hidden,
    // the score routine started. Called by the level builder on its first frame.
    void PrepareGame();
    // Gives the figure the chosen character's mesh; the body keeps the player colour (playerMat) and
    // the character's own colour goes to the accent.
    void ChangePlayerSkin();
    // The level is completed: the figure stops, shrinks, lifts and sweeps with a growing volume.
    void NewLevelGamePrepare();
    // Shows a burst in the player colour at the figure; it goes 1 s later.
    void GetDestroyPartical();

    void OnEnable() override;
    void OnDisable() override;
    // Off-screen death, then (while Playing) the blocked ray and the tap, then the reversal.
    void Update() override;
    // The contact table (normal run and level-end sweep).
    void OnTriggerEnter(engine::BoxCollider& other) override;
    // The figure dies: it stops, takes no taps, bursts and falls, and PlayerDie is raised; the
    // branch that killed it (when there is one) goes.
    void Die(engine::GameObject* branch);

    // Handler of the game manager's state broadcast: Prepare -> Playing starts the run.
    void GameManager_GameStateChanged(GameState newState, GameState oldState);

    // Timed routines.
    engine::Routine RotateTrunk(engine::Vector3 dir);
    engine::Routine RotatePlayer(engine::Vector3 dir);
    engine::Routine RotatePlayer();
    engine::Routine WaitAndEnableCheck();
    engine::Routine CountScore();
    engine::Routine NormalSpeedChangeTrunkMat(engine::Ref<engine::BoxCollider> other);
    engine::Routine LowSpeedChangeTrunkMat(engine::Ref<engine::BoxCollider> other);
    engine::Routine MaxSpeedChangeTrunkMat(engine::Ref<engine::BoxCollider> other);
    engine::Routine InstateTrunkConfeti(engine::Ref<engine::BoxCollider> other);
    engine::Routine ScaleColliderPlayer();
    // Gives the segment the plain trunk material when the sweep has begun.
    void ControlTrunkMat(const engine::Ref<engine::BoxCollider>& other);

private:
    void OffScreenDeath();
    void BlockedTest();
    void Tap();
    void DirectionReversal();
    // The quarter turn of one object (the column's parent or the carrier).
    engine::Routine TurnObject(engine::Ref<engine::GameObject> turned, engine::Vector3 dir);
    engine::Routine PaintAfter(float delay, engine::Ref<engine::BoxCollider> other);
    void RunContact(engine::GameObject& other);
    void SweepContact(engine::GameObject& other);
    void BranchContact(engine::GameObject& branch);
    void TrunkContact(engine::BoxCollider& trunk);
    void PickUp(engine::GameObject& item);
    static void ShowAttachment(const engine::Ref<engine::GameObject>& attachment, bool shown);

    engine::Subscription stateSubscription_;
};

}  // namespace Ombrel
