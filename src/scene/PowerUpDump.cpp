// The dump's keys for what happens inside a run: the power-up modes with the seconds left on their
// bars, the shield bubble, the items the magnet pulls, the colour theme and the feedback panels on
// screen.
#include <vector>

#include "engine/Ui.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "objects/MagnetControl.h"
#include "scene/StateDump.h"
#include "screens/FeedBackControl.h"

namespace scene {

namespace {

// Frames a bar drains per counter unit, and the step the game is played at.
constexpr float FRAMES_PER_UNIT = 10;
constexpr float FRAMES_PER_SECOND = 60;

// Seconds left on a mode's bar at 60 frames a second: the fill times 10 x counter frames.
double SecondsLeft(const Ombrel::GameManager& gm, size_t bar, float counter, bool on) {
    if (!on || bar >= gm.progressBarImage.size() || !gm.progressBarImage[bar]) return 0.0;
    double left = gm.progressBarImage[bar]->fillAmount() * counter * FRAMES_PER_UNIT / FRAMES_PER_SECOND;
    return left > 0 ? left : 0.0;
}

// Items on their way to the figure under the magnet.
int PulledItems(engine::World& world) {
    std::vector<engine::GameObject*> items;
    int n = 0;
    for (const char* tag : Ombrel::Tag::PICK_UPS) {
        items.clear();
        world.FindGameObjectsWithTag(tag, items);
        for (const engine::GameObject* item : items)
            if (const auto* pull = item->GetComponent<Ombrel::MagnetControl>()) n += pull->pulled();
    }
    return n;
}

}  // namespace

void DumpPowerUpsAndLook(engine::World& world, nlohmann::json& j) {
    const Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    if (!gm) {
        for (const char* key :
             {"isSpeedUpMode", "isMagnetMode", "isShieldMode", "speedUpSecondsLeft", "magnetSecondsLeft",
              "shieldSecondsLeft", "isSpeedUpPowerUpVisible", "collisonForFeedBack", "shieldBubble",
              "pulledItems", "theamColorIndex", "visiblePanels"})
            j[key] = nullptr;
        return;
    }
    j["isSpeedUpMode"] = gm->isSpeedUpMode;
    j["isMagnetMode"] = gm->isMagnetMode;
    j["isShieldMode"] = gm->isShieldMode;
    j["speedUpSecondsLeft"] = SecondsLeft(*gm, 0, gm->speedUpResetCounter, gm->isSpeedUpMode);
    j["magnetSecondsLeft"] = SecondsLeft(*gm, 1, gm->magnetResetCounter, gm->isMagnetMode);
    j["shieldSecondsLeft"] = SecondsLeft(*gm, 2, gm->shieldResetCounter, gm->isShieldMode);
    j["isSpeedUpPowerUpVisible"] = gm->isSpeedUpPowerUpVisible;
    j["collisonForFeedBack"] = gm->collisonForFeedBack;
    j["shieldBubble"] = gm->powerShieldFx && gm->powerShieldFx->activeInHierarchy();
    j["pulledItems"] = PulledItems(world);
    j["theamColorIndex"] = gm->theamColorIndex;
    nlohmann::json panels = nlohmann::json::array();
    if (const Ombrel::FeedBackControl* fb = gm->feedBack.Get())
        for (const auto& panel : fb->Panels())
            if (panel && panel->activeInHierarchy()) panels.push_back(panel->name);
    j["visiblePanels"] = panels;
}

}  // namespace scene
