#include "scene/StateDump.h"

#include "engine/Time.h"

namespace scene {

nlohmann::json DumpState(engine::World& world) {
    nlohmann::json j;
    j["frame"] = engine::Time::frameCount;
    j["time"] = engine::Time::time;
    j["scene"] = world.activeSceneName();
    j["sceneLoads"] = world.sceneLoadCount();
    j["objects"] = world.ObjectCount();
    return j;
}

}  // namespace scene
