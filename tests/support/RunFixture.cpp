/*
 * Puts a test into a prepared run and lets it arrange the column by hand. The objects are reached
 * from the game manager: it leads to the figure, and the figure to the carrier and the level
 * builder. The links are followed afresh on each call and dereferenced unchecked, so the scene
 * must be loaded and its first frame stepped.
 */
#include "support/RunFixture.h"

#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "player/CameraController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"

namespace support {

void RunFixture::SetUp() {
    GameFixture::SetUp();
    Step();  // the first frame: the opening stretch, the run prepared
    // Subscribed after the first frame, so deaths counts only what is raised from here on.
    deathWatch_ = Ombrel::PlayerController::PlayerDie->Subscribe([this] { ++deaths; });
}

Ombrel::GameManager& RunFixture::Manager() {
    return **Ombrel::GameManager::Instance;
}
Ombrel::PlayerController& RunFixture::Figure() {
    return *Manager().playerController;
}
Ombrel::ParentPlayerController& RunFixture::Carrier() {
    return *Figure().parentPlayerController;
}
Ombrel::LevelCreationManager& RunFixture::Column() {
    return *Figure().levelCreationManager;
}
engine::GameObject& RunFixture::ManagerObject() {
    return Manager().gameObject();
}

Ombrel::CameraController& RunFixture::Follow() {
    return *world().FindWithTag("MainCamera")->GetComponent<Ombrel::CameraController>();
}

void RunFixture::StopGeneration() {
    Column().maxNumberOfTrunk = 0;
}

void RunFixture::StartRun() {
    Call("GameManager.StartGame");
}

// The condition is tested before each step and once more after the last. One that already holds
// costs no frame, and one that comes true on the final frame still counts.
bool RunFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

// Moves the point half a unit from the segment's centre towards the chosen side and turns the copy
// about the x axis to match. For a segment centred at (3, 0, 0), Side::Up gives the point (3, 0.5,
// 0) and a turn of 270 degrees. An index outside either list throws from at().
Ombrel::BranchController& RunFixture::PlaceBranch(int segment, Side side, int templateIndex) {
    engine::GameObject& trunk = *Column().listTrunk.at(static_cast<size_t>(segment));
    engine::GameObject& tmpl = *Column().level->levelBranchs.at(static_cast<size_t>(templateIndex));
    engine::Vector3 at = trunk.transform().position();
    engine::Vector3 point = at;
    float turn = 0;
    switch (side) {
        case Side::Forward:
            point = at + engine::Vector3{0, 0, 0.5f};
            turn = 0;
            break;
        case Side::Back:
            point = at + engine::Vector3{0, 0, -0.5f};
            turn = 180;
            break;
        case Side::Up:
            point = at + engine::Vector3{0, 0.5f, 0};
            turn = 270;
            break;
        case Side::Down:
            point = at + engine::Vector3{0, -0.5f, 0};
            turn = 90;
            break;
    }
    engine::GameObject& set = world().Instantiate(tmpl, point, engine::Quaternion::Euler(turn, 0, 0));
    // Passing true keeps the world position and turn just given while the set becomes a child of
    // the segment.
    set.transform().SetParent(&trunk.transform(), true);
    // The controller sits on the set's first child, not on its root, so a template must have that
    // child.
    return *set.transform().GetChild(0)->gameObject().GetComponent<Ombrel::BranchController>();
}

engine::GameObject& RunFixture::PlaceItem(const std::string& tag, engine::Vector3 at) {
    engine::GameObject& item = world().CreateObject(tag);
    item.SetTag(tag);
    item.transform().SetPosition(at);
    auto& box = item.AddComponent<engine::BoxCollider>();
    box.size = {0.45f, 0.45f, 0.45f};
    box.isTrigger = true;
    return item;
}

// Only the counters and bars are set here; the test switches the modes on itself. A missing bar is
// skipped, and a list shorter than three is accepted.
void RunFixture::HoldPowerUps() {
    Ombrel::GameManager& gm = Manager();
    constexpr float LONG = 1e6f;
    gm.speedUpResetCounter = gm.magnetResetCounter = gm.shieldResetCounter = LONG;
    for (size_t i = 0; i < 3 && i < gm.progressBarImage.size(); ++i)
        if (engine::Image* bar = gm.progressBarImage[i].Get()) bar->SetFillAmount(1);
}

engine::Color RunFixture::PlayerColor() {
    return Figure().playerMat->GetColor("_BaseColor");
}

}  // namespace support
