#pragma once
// One coloured branch of a branch set, at run time: tests its colour against the figure's on
// contact, counts correct passes, crumbles cube by cube, alternates its colours in swipe mode,
// takes the figure's colour when the colour cube's box hits it, and lets the black hole pull its
// cubes in. Sits on the first child ("Branch") of a branch-set copy.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Rendering.h"
#include "engine/Routine.h"

namespace engine {
class BoxCollider;
}

namespace Ombrel {

class GameManager;

class BranchController : public engine::Component {
public:
    // A branch is made of this many cubes; the colour routines address cube 23 - i.
    static constexpr int CUBE_COUNT = 24;
    // Seconds one swipe pattern shows before the other.
    static constexpr float SWIPE_PERIOD = 5.15f;
    // Farthest distance along x at which the black hole still pulls a branch in.
    static constexpr float BLACK_HOLE_REACH = 50;
    // Units per second at which a pulled cube flies to the black hole.
    static constexpr float BLACK_HOLE_PULL_SPEED = 40;

    // Found on the first frame: the game manager on the object tagged "TrunkManager".
    engine::Ref<GameManager> gameManager;
    // Editor data: the figure's material; its "_BaseColor" is the figure's colour.
    engine::Material* playerMat = nullptr;
    // Editor data: the first swipe material.
    engine::Material* branchMat = nullptr;
    // Editor data: the four branch colours, used to take on the figure's colour.
    engine::Material* blueBranchMat = nullptr;
    engine::Material* greenBranchMat = nullptr;
    engine::Material* orangeBranchMat = nullptr;
    engine::Material* yellowBranchMat = nullptr;
    // The figure's and the branch's colours at the latest colour test.
    engine::Color playerMatColor{};
    engine::Color branchMatColor{};
    // Editor data: the 24 cubes of the visible branch, index 0 to 23.
    std::vector<engine::Ref<engine::GameObject>> branchCube;
    // Set once the branch has first been seen by a camera.
    bool disableCheck = false;
    // Editor data: the burst shown where a cube vanishes or changes colour, and its material.
    engine::Ref<engine::GameObject> destroyedParticle;
    engine::Material* destroyedParticleMat = nullptr;
    // The branch reacts to contacts only while this is set.
    bool isCollisionControl = false;
    // The figure's black-hole attachment, taken on the first frame.
    engine::Ref<engine::GameObject> blackCube;
    // Swipe mode on; set by the level builder right after the branch is created.
    bool isColorSwipeMode = false;
    // Editor data: candidates for the second swipe material.
    std::vector<engine::Material*> colorSwipeMaterial;
    // The second swipe material, drawn on the first frame.
    engine::Material* currentSwipeMaterial = nullptr;
    // Which half of the swipe pattern shows (true: the branch's own colour is branchMat).
    bool isColorSwipeControl = true;
    // Set when the colour cube's box has hit the branch; stops the swipe for good.
    bool isColorBoxSwipeControl = false;
    // Keeps the swipe on its first pattern (four-side sets in swipe mode).
    bool usePlayerMat = false;
    // Editor data: seconds of the figure's travel within which a swipe branch keeps its colours
    // until the figure has passed it (0: it alternates on its timer whatever the figure does).
    float swipeReactionTime = 0;

    // Starts the crumble without disarming the branch (the figure's level-end sweep).
    void callDestroyBranch();
    // Hands the branch to the black hole: disarms it and pulls its cubes in when near enough.
    void WaitForBlackHoleMode();

    // Arms the branch, finds the game manager and the black hole, starts the swipe.
    void Start() override;
    // The contact handler: shield, figure, laser shot and colour box, in this order.
    void OnTriggerEnter(engine::BoxCollider& other) override;
    // Maps the cube list into a fresh copy of the branch set.
    void OnCloned(const engine::CloneMap& map) override;

    // The branch's own colour: "_BaseColor" of its renderer's material (black without one).
    engine::Color OwnColor() const;

private:
    void BranchAndPlayerColorControl();
    // The own colour becomes the figure's (the first of the four branch colours that equals it).
    void TakeFigureColor();
    // The figure met the branch while it was still being rebuilt in the figure's colour.
    void FinishRecolour();
    bool FigureWithinReactionWindow() const;
    // Tells an open black hole that one of the cubes it was promised will never arrive.
    void CubeLostToHole();
    void SwitchOffCollider();
    void Burst(engine::Vector3 at, engine::Color color);
    // Tells the picture what happened to this branch (a look event; the game never reads it).
    void PostLook(const char* kind) const;
    engine::Routine DestroyBranch();
    engine::Routine SelectBranchCube();
    engine::Routine MoveToBlackHole(int i);
    engine::Routine HideColorCube();
    engine::Routine ChangeColorCube(engine::Material* newCurrentMat);
    engine::Routine ChangeColorSwipe();

    // Set from the colour box's contact until the branch is rebuilt and armed again.
    bool isRecolouring_ = false;
    // Set once the crumble has begun.
    bool isCrumbling_ = false;
};

}  // namespace Ombrel
