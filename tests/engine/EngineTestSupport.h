#pragma once
// Shared pieces of the engine tests: a world with a fixed frame time and a component that logs
// every lifecycle call it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace enginetest {

inline constexpr float DT = 1.0f / 60.0f;

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Logs "<label>.<call>" for each lifecycle call.
class Recorder : public engine::Component {
public:
    std::string label = "r";
    void Awake() override { Log().push_back(label + ".Awake"); }
    void OnEnable() override { Log().push_back(label + ".OnEnable"); }
    void Start() override { Log().push_back(label + ".Start"); }
    void Update() override { Log().push_back(label + ".Update"); }
    void LateUpdate() override { Log().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Log().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Log().push_back(label + ".OnDestroy"); }
    void OnTriggerEnter(engine::BoxCollider& other) override {
        Log().push_back(label + ".Enter:" + other.gameObject().name);
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(DT);
    }
    engine::World world{1234};
};

}  // namespace enginetest
