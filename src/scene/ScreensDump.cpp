/*
 * Describes the visible interface as JSON by walking the object tree under the object named
 * "Canvas". Collect gathers buttons and texts at any depth, while the panels are just the canvas's
 * direct children. The flags come from components on the canvas and from the handles those hold.
 * Without a canvas the lists are empty and the flags are null.
 */
#include "scene/ScreensDump.h"

#include "engine/Ui.h"
#include "screens/AndroidBackButtonHandler.h"
#include "screens/PrizeMachine.h"
#include "screens/RewardUIController.h"
#include "screens/UIManager.h"

namespace scene {

namespace {

// Goes depth first, parent before children. Buttons go into an array, so two with the same name
// are both listed. Texts are keyed by name, so of two with the same name the one visited later
// wins.
void Collect(const engine::GameObject& go, nlohmann::json& buttons, nlohmann::json& texts) {
    // Ends the walk for the whole subtree, since nothing below an inactive object can be active in
    // the hierarchy.
    if (!go.activeInHierarchy()) return;
    // A button that is shown but not interactable is left out of the list.
    if (const auto* b = go.GetComponent<engine::Button>(); b && b->isActiveAndEnabled() && b->interactable)
        buttons.push_back(go.name);
    if (const auto* t = go.GetComponent<engine::Text>(); t && t->isActiveAndEnabled())
        texts[go.name] = t->text;
    for (const engine::Transform* child : go.transform().children())
        Collect(child->gameObject(), buttons, texts);
}

}  // namespace

void DumpScreens(engine::World& world, nlohmann::json& j) {
    nlohmann::json panels = nlohmann::json::array(), buttons = nlohmann::json::array(),
                   texts = nlohmann::json::object();
    engine::GameObject* canvas = world.Find("Canvas");
    if (canvas) {
        for (const engine::Transform* child : canvas->transform().children())
            if (child->gameObject().activeInHierarchy()) panels.push_back(child->gameObject().name);
        Collect(*canvas, buttons, texts);
    }
    j["panels"] = panels;
    j["buttons"] = buttons;
    j["texts"] = texts;
    // Each step down from the canvas keeps null when the one before it was null, so a missing
    // UIManager also gives null for the reward and prize machine flags.
    auto* ui = canvas ? canvas->GetComponent<Ombrel::UIManager>() : nullptr;
    j["isOpenPrizeChest"] = ui ? nlohmann::json(ui->isOpenPrizeChest) : nlohmann::json();
    j["isGameOverScaneOpen"] = ui ? nlohmann::json(ui->isGameOverScaneOpen) : nlohmann::json();
    auto* reward = ui ? ui->rewardUIController.Get() : nullptr;
    j["isRewarding"] = reward ? nlohmann::json(reward->isRewarding) : nlohmann::json();
    auto* machine = ui ? ui->prizeMachine.Get() : nullptr;
    j["prizeMachineOpening"] = machine ? nlohmann::json(machine->isOpening) : nlohmann::json();
    auto* back = canvas ? canvas->GetComponent<Ombrel::AndroidBackButtonHandler>() : nullptr;
    j["exitAlertsOpen"] = back ? nlohmann::json(back->openAlerts) : nlohmann::json();
}

}  // namespace scene
