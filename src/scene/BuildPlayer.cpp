// The figure on its carrier, the figure's attachments and effect templates, and the camera's
// follow. The game manager (built before) gets its references to them here; the level builder
// (built after) wires itself into the figure and the carrier.
#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/ColorCube.h"
#include "objects/LazerControl.h"
#include "player/CameraController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"

namespace scene {

namespace {

// The colour box: its own body, so its volume meets branches without the figure hearing them.
engine::GameObject& ColorBox(engine::World& world, engine::GameObject& figure, const Tuning& tuning,
                             Ombrel::GameManager* gm) {
    // The box is returned still active; BuildPlayer switches it off together with the other
    // attachments.
    const PlayerTuning& t = tuning.player;
    engine::GameObject& box = world.CreateObject("ColorBox", &figure.transform());
    box.SetTag(Ombrel::Tag::COLOR_BOX);
    box.transform().SetLocalPosition(t.colorBoxPosition);
    auto& look = box.AddComponent<engine::MeshRenderer>();
    look.mesh = "Cube";
    look.sharedMaterial = &world.GetMaterial("ColorBox");
    box.transform().SetLocalScale({t.colorBoxSize, t.colorBoxSize, t.colorBoxSize});
    box.AddComponent<engine::BoxCollider>().isTrigger = true;
    box.AddComponent<engine::Rigidbody>();
    auto& effect = box.AddComponent<Ombrel::ColorCube>();
    effect.gameManager = gm;
    // The same colour list, in the same order, goes to the game manager's playerMatColors, so an
    // index picks the same colour in both.
    effect.cubeColors.assign(tuning.branches.colors.begin(), tuning.branches.colors.end());
    return box;
}

}  // namespace

// The objects come first, then the components that refer to each other, then the links from the
// camera and the game manager, because each step needs the addresses made by the one before.
void BuildPlayer(engine::World& world, const Tuning& tuning) {
    const PlayerTuning& t = tuning.player;
    engine::GameObject* managerObject = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    // A scene without a manager still gets its figure: the references to it stay null and the last
    // block is skipped.
    Ombrel::GameManager* gm = managerObject ? managerObject->GetComponent<Ombrel::GameManager>() : nullptr;
    // Shared by name with the column and the branches.
    engine::Material& playerMat = world.GetMaterial("Player");
    engine::Material& trunkMat = world.GetMaterial("Trunk");
    // The burst template and the figure's destroyedParticleMat share this one material, so a
    // colour set through the figure shows in the burst.
    engine::Material& burstMat = world.GetMaterial("Burst");

    engine::GameObject& burst = ParticleTemplate(world, "Burst", "Burst", t.burstDuration, &burstMat);
    // No material is passed for the confetti, and the figure gets only the template itself.
    engine::GameObject& confetti =
        ParticleTemplate(world, "Confetti", "Confetti", t.confettiDuration, nullptr);

    // Carrier -> body (the parent the level-end sweep lifts) -> figure.
    engine::GameObject& carrierObject = world.CreateObject("ParentPlayer");
    // The carrier is a root object placed in world space; the body below it is placed relative to
    // the carrier, so moving the carrier takes body and figure along.
    carrierObject.transform().SetPosition(t.carrierPosition);
    engine::GameObject& body = world.CreateObject("PlayerBody", &carrierObject.transform());
    body.transform().SetLocalPosition(t.bodyPosition);
    body.AddComponent<engine::Animator>().defaultState = tuning.flow.startAnim;
    engine::GameObject& figureObject = world.CreateObject("Player", &body.transform());
    figureObject.SetTag(Ombrel::Tag::PLAYER);
    auto& look = figureObject.AddComponent<engine::MeshRenderer>();
    look.mesh = t.mesh;
    look.sharedMaterial = &playerMat;
    auto& volume = figureObject.AddComponent<engine::BoxCollider>();
    volume.center = t.volumeCenter;
    volume.size = t.volumeSize;
    volume.isTrigger = true;
    figureObject.AddComponent<engine::Rigidbody>();
    // Body and figure each have an animator of their own, both starting in the same state, so the
    // body's motion adds to the figure's.
    figureObject.AddComponent<engine::Animator>().defaultState = tuning.flow.startAnim;

    // Only an empty child for now. BuildSpecialCubes later finds it through the figure's blackCube
    // and gives it its volume and look.
    engine::GameObject& blackHole = world.CreateObject("BlackHole", &figureObject.transform());
    engine::GameObject& colorBox = ColorBox(world, figureObject, tuning, gm);
    engine::GameObject& laser = world.CreateObject("Laser", &figureObject.transform());
    // BuildSpecialCubes looks for this component and reuses it, so the manager reference set here
    // is kept when the anchors and shot templates are added.
    laser.AddComponent<Ombrel::LazerControl>().gameManager = gm;
    // All three start switched off, so none shows or meets a branch at the start of a run.
    for (engine::GameObject* attachment : {&blackHole, &colorBox, &laser}) attachment->SetActive(false);

    // Both components are added before any field is filled, since the carrier points to the figure
    // and the figure points back to the carrier.
    auto& carrier = carrierObject.AddComponent<Ombrel::ParentPlayerController>();
    auto& figure = figureObject.AddComponent<Ombrel::PlayerController>();
    carrier.movingSpeedAddedValue = t.movingSpeedAddedValue;
    carrier.parentPlayerMovingSpeed = t.startSpeed;
    carrier.movingDirection = engine::Vector3::Right();
    carrier.gameManager = gm;
    carrier.playerController = &figure;

    figure.parentPlayerController = &carrier;
    figure.gameManager = gm;
    figure.dieAnim = t.dieAnim;
    figure.playingAnim = tuning.flow.playingAnim;
    figure.destroyedParticle = &burst;
    figure.destroyedParticleMat = &burstMat;
    figure.playerMat = &playerMat;
    figure.trunkMat = &trunkMat;
    // BuildSpecialCubes reaches the black hole and the laser through blackCube and lazerCube; if
    // either is left null, that attachment is not completed.
    figure.blackCube = &blackHole;
    figure.colorCube = &colorBox;
    figure.lazerCube = &laser;
    figure.confetiPartical = &confetti;

    // The camera must already exist and carry its tag here; without one the figure is still built,
    // but nothing follows it.
    if (engine::GameObject* cameraObject = world.FindWithTag(Ombrel::Tag::MAIN_CAMERA)) {
        auto& follow = cameraObject->AddComponent<Ombrel::CameraController>();
        follow.camSpeedFactor = t.camSpeedFactor;
        follow.gameManager = gm;
        follow.parentPlayerController = &carrier;
        follow.playerController = &figure;
        follow.colors = t.backgroundColors;
    }

    if (gm) {
        // BuildSpecialCubes gets to the figure only through this reference and returns early when
        // it is null, so it has to run after this function.
        gm->playerController = &figure;
        // This is the outer carrier, not the body between carrier and figure.
        gm->parentPlayer = &carrierObject;
        gm->player = &figureObject;
        gm->playerMat = &playerMat;
        // The colours are copied, so the manager's list does not depend on the tuning staying
        // alive.
        gm->playerMatColors.assign(tuning.branches.colors.begin(), tuning.branches.colors.end());
        gm->keyGiftFrequency = t.keyGiftFrequency;
        gm->coinGiftFrequency = t.coinGiftFrequency;
        gm->diamondGiftFrequency = t.diamondGiftFrequency;
    }
}

}  // namespace scene
