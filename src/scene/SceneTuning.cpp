/*
 * Gathers every tuning block of the game into one Tuning, and reads the camera and light block
 * itself from scene.json. LoadTuning calls one loader per block and stores each result in its own
 * field. A data error thrown by one of them leaves LoadTuning at once, so the caller gets either a
 * full Tuning or none.
 */
#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

SceneTuning LoadSceneTuning() {
    data::Document doc = data::Document::Load(data::Path("scene.json"));
    data::Reader root = doc.Root();
    SceneTuning t;
    data::Reader cam = root.Object("camera");
    t.cameraPosition = ToVector(cam.Vec3("position"));
    t.cameraEuler = ToVector(cam.Vec3("eulerAngles"));
    // A field of view outside 10 to 120 is refused.
    t.cameraFieldOfView = cam.Float("fieldOfView", 10, 120);
    t.cameraBackground = ToColor(cam.Color("backgroundColor"));
    data::Reader light = root.Object("light");
    t.lightEuler = ToVector(light.Vec3("eulerAngles"));
    t.lightColor = ToColor(light.Color("color"));
    root.Finish();
    return t;
}

Tuning LoadTuning() {
    Tuning t;
    t.scene = LoadSceneTuning();
    t.branches = LoadBranchTuning();
    // Needs the branches loaded just above, because the template names in the level records are
    // checked against them. Moving this line up would check them against an empty template list.
    t.levels = LoadLevelTuning(t.branches);
    t.characters = LoadCharacterTuning();
    t.dailyReward = LoadDailyRewardTuning();
    t.sound = LoadSoundTuning();
    t.counters = LoadCounterTuning();
    t.flow = LoadFlowTuning();
    t.screens = LoadScreensTuning();
    t.column = LoadColumnTuning();
    t.player = LoadPlayerTuning();
    t.feedback = LoadFeedbackTuning();
    t.powerUps = LoadPowerUpTuning();
    t.ambiance = LoadAmbianceTuning();
    t.services = LoadOutsideServicesTuning();
    t.specialCubes = LoadSpecialCubeTuning();
    t.saveNotice = LoadSaveNoticeTuning();
    t.juice = LoadJuiceTuning();
    return t;
}

}  // namespace scene
