/*
 * Runs the game scene one World at a time, with time moving only when a test steps frames. The
 * fakes and the tuning are set up once per test and outlive a restart, while the World is
 * destroyed and built again from them.
 */
#include "support/GameFixture.h"

#include <cmath>

#include "engine/Ui.h"
#include "scene/GameScene.h"

namespace support {

void GameFixture::SetUp() {
    fakes = platform::InstallFakes();
    tuning = scene::LoadTuning();
    StartProgram();
}

void GameFixture::TearDown() {
    world_.reset();
}

void GameFixture::StartProgram() {
    world_ = std::make_unique<engine::World>(seed);
    // The World gets its own copy of the tuning, so edits made during a run wait for the next
    // start.
    scene::RegisterGameScene(*world_, std::make_shared<const scene::Tuning>(tuning));
    world_->LoadSceneNow(scene::GAME_SCENE);
}

void GameFixture::RestartProgram() {
    world_.reset();  // only one World may exist at a time
    StartProgram();
}

void GameFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(frameTime);
}

void GameFixture::StepSeconds(float seconds) {
    // Rounding keeps a quotient just under a whole number from losing a frame.
    Step(static_cast<int>(std::lround(seconds / frameTime)));
}

engine::GameObject* GameFixture::Find(std::string_view name) const {
    return world_->Find(name);
}

bool GameFixture::Press(std::string_view name) {
    engine::GameObject* go = world_->Find(name);
    if (!go) return false;
    auto* button = go->GetComponent<engine::Button>();
    return button && button->Click();
}

bool GameFixture::Call(const std::string& operation, const std::vector<std::string>& args) {
    return world_->operations().Call(operation, args);
}

}  // namespace support
