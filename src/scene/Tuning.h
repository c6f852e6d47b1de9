#pragma once
// Every value a designer sets, read once at start-up from the files of data/ through the checked
// loader. Each part of the game has its own block, loaded in its own file.
#include "data/Values.h"
#include "engine/Math.h"

namespace scene {

inline engine::Color ToColor(data::Rgba c) { return {c.r, c.g, c.b, c.a}; }
inline engine::Vector3 ToVector(data::Vec3f v) { return {v.x, v.y, v.z}; }

// The camera and the light of the game scene (data/scene.json).
struct SceneTuning {
    engine::Vector3 cameraPosition{};
    engine::Vector3 cameraEuler{};
    float cameraFieldOfView = 60;
    engine::Color cameraBackground{};
    engine::Vector3 lightEuler{};
    engine::Color lightColor{};
};

struct Tuning {
    SceneTuning scene;
};

// Reads and checks every data file. Throws data::DataError naming the file, record and field.
Tuning LoadTuning();
SceneTuning LoadSceneTuning();

}  // namespace scene
