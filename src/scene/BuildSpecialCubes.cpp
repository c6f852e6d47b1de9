// The figure's black hole and laser: the two attachments the player's figure carries switched off
// (built with the figure) get their volumes, looks, shot templates and anchors here. Runs after the
// level builder, whose branch colour materials the laser shots share.
#include <string>

#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/BlackCubeControl.h"
#include "objects/LazerControl.h"
#include "objects/LazerCube.h"
#include "objects/ParentBlackCube.h"
#include "player/PlayerController.h"
#include "scene/GameScene.h"

namespace scene {

namespace {

using engine::GameObject;
using engine::Vector3;

engine::BoxCollider& AddTrigger(GameObject& go, Vector3 center, Vector3 size) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.center = center;
    box.size = size;
    box.isTrigger = true;
    // Its own body: what the volume meets is not heard by the figure it hangs under.
    go.AddComponent<engine::Rigidbody>();
    return box;
}

void BuildBlackHole(engine::World& world, GameObject& outer, const SpecialCubeTuning& t) {
    outer.transform().SetLocalPosition(t.blackHolePosition);
    AddTrigger(outer, t.reachCenter, t.reachSize);
    auto& reach = outer.AddComponent<Ombrel::ParentBlackCube>();

    // The pulled cubes fly to the outer object's position, so the hole sits right there.
    GameObject& hole = world.CreateObject("Hole", &outer.transform());
    hole.transform().SetLocalScale({t.holeSize, t.holeSize, t.holeSize});
    AddTrigger(hole, {}, {1, 1, 1});
    auto& look = hole.AddComponent<engine::MeshRenderer>();
    look.mesh = "Sphere";
    engine::Material& dark = world.GetMaterial("BlackHole");
    dark.SetColor(Ombrel::Prop::BASE_COLOR, t.holeColor);
    look.sharedMaterial = &dark;
    auto& control = hole.AddComponent<Ombrel::BlackCubeControl>();
    control.parentBlackCube = &reach;
    control.playerMat = &world.GetMaterial("Player");
}

// One shot template in a branch colour: the branch it meets compares this colour with its own.
GameObject& ShotTemplate(engine::World& world, int color, const SpecialCubeTuning& t) {
    const std::string colorName = BranchTuning::COLOR_NAMES[static_cast<size_t>(color)];
    GameObject& shot = world.CreateTemplate("LazerShot " + colorName);
    shot.SetTag(Ombrel::Tag::LAZER_BOX);
    shot.transform().SetLocalScale(t.shotSize);
    auto& look = shot.AddComponent<engine::MeshRenderer>();
    look.mesh = "Cube";
    look.sharedMaterial = &world.GetMaterial("Branch " + colorName);
    AddTrigger(shot, {}, {1, 1, 1});
    auto& flight = shot.AddComponent<Ombrel::LazerCube>();
    flight.lazerCubeMovingSpeed = t.shotSpeed;
    flight.lazerCubeRange = t.shotRange;
    return shot;
}

void BuildLaser(engine::World& world, GameObject& laserObject, const SpecialCubeTuning& t) {
    laserObject.transform().SetLocalPosition(t.laserPosition);
    auto* laser = laserObject.GetComponent<Ombrel::LazerControl>();
    if (!laser) laser = &laserObject.AddComponent<Ombrel::LazerControl>();
    const float d = t.anchorDistance;
    struct Side {
        const char* name;
        Vector3 at;
        engine::Ref<GameObject> Ombrel::LazerControl::*prefab;
        engine::Ref<GameObject> Ombrel::LazerControl::*anchor;
    };
    const Side sides[4] = {
        {"TopLazer", {0, d, 0}, &Ombrel::LazerControl::topLazerPrefab, &Ombrel::LazerControl::topLazer},
        {"BottomLazer",
         {0, -d, 0},
         &Ombrel::LazerControl::bottomLazerPrefab,
         &Ombrel::LazerControl::bottomLazer},
        {"LeftLazer", {0, 0, d}, &Ombrel::LazerControl::leftLazerPrefab, &Ombrel::LazerControl::leftLazer},
        {"RightLazer",
         {0, 0, -d},
         &Ombrel::LazerControl::rightLazerPrefab,
         &Ombrel::LazerControl::rightLazer},
    };
    for (size_t i = 0; i < 4; ++i) {
        GameObject& anchor = world.CreateObject(sides[i].name, &laserObject.transform());
        anchor.transform().SetLocalPosition(sides[i].at);
        laser->*sides[i].anchor = &anchor;
        laser->*sides[i].prefab = &ShotTemplate(world, t.shotColors[i], t);
    }
}

}  // namespace

void BuildSpecialCubes(engine::World& world, const Tuning& tuning) {
    GameObject* managerObject = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    auto* gm = managerObject ? managerObject->GetComponent<Ombrel::GameManager>() : nullptr;
    Ombrel::PlayerController* figure = gm ? gm->playerController.Get() : nullptr;
    if (!figure) return;
    if (GameObject* outer = figure->blackCube.Get()) BuildBlackHole(world, *outer, tuning.specialCubes);
    if (GameObject* laser = figure->lazerCube.Get()) BuildLaser(world, *laser, tuning.specialCubes);
}

}  // namespace scene
