/*
 * Creates the tagged main camera and a directional light from the scene tuning. The light is split
 * in two: its direction sits on the object's transform, its colour on the material "Light", so
 * both must be kept in step.
 */
#include "engine/Rendering.h"
#include "flow/GameNames.h"
#include "scene/GameScene.h"

namespace scene {

void BuildCameraAndLight(engine::World& world, const Tuning& tuning) {
    const SceneTuning& t = tuning.scene;
    auto& cam = world.CreateObject("Main Camera");
    cam.SetTag(Ombrel::Tag::MAIN_CAMERA);
    cam.transform().SetPosition(t.cameraPosition);
    cam.transform().SetEulerAngles(t.cameraEuler);
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = t.cameraFieldOfView;
    camera.backgroundColor = t.cameraBackground;

    auto& light = world.CreateObject("Directional Light");
    light.transform().SetEulerAngles(t.lightEuler);
    world.GetMaterial("Light").SetColor("_Color", t.lightColor);
}

}  // namespace scene
