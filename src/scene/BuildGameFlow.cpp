// The run's state machine in the scene: the game manager on the object tagged "TrunkManager", the
// game-over screen's continue offer on the UI canvas, and the operations that buttons and the script
// call. The figure and its carrier come next (BuildPlayer), which wires them into the game manager.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Ui.h"
#include "flow/GameNames.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scene/GameScene.h"
#include "screens/UIManager.h"

namespace scene {

namespace {

using Args = std::vector<std::string>;

// A UI element: its rect, and an image and a label when the data gives them.
engine::GameObject& UiElement(engine::World& world, const char* name, engine::GameObject& parent,
                              const UiElementTuning& t) {
    engine::GameObject& go = world.CreateObject(name, &parent.transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = t.position;
    rect.sizeDelta = t.size;
    if (t.hasImage) go.AddComponent<engine::Image>().color = t.color;
    if (t.hasLabel) {
        auto& text = go.AddComponent<engine::Text>();
        text.text = t.label;
        text.fontSize = t.fontSize;
        text.color = t.textColor;
    }
    return go;
}

engine::GameObject& UiButton(engine::World& world, const char* name, engine::GameObject& parent,
                             const UiElementTuning& t, const char* operation) {
    engine::GameObject& go = UiElement(world, name, parent, t);
    go.AddComponent<engine::Button>().operation = operation;
    return go;
}

// The canvas with the screen controller and the panels of the continue offer, all hidden at first.
Ombrel::UIManager& BuildGameOverScreen(engine::World& world, const FlowTuning& t) {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    auto& rect = canvas.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {1080, 1920};
    auto& ui = canvas.AddComponent<Ombrel::UIManager>();

    ui.title = &UiElement(world, "Title", canvas, t.startTitle);
    ui.playButton = &UiButton(world, "PlayButton", canvas, t.playButton, "UIManager.StartGame");

    engine::GameObject& gameOver = UiElement(world, "GameOverPanel", canvas, t.gameOverPanel);
    UiButton(world, "ContinueDiamondButton", gameOver, t.continueDiamondButton,
             "GameManager.GetContinueGameDiamond");
    UiButton(world, "GiveUpButton", gameOver, t.giveUpButton, "UIManager.EndGame");

    engine::GameObject& counter = UiElement(world, "ContinueCounterPanel", canvas, t.continueCounterPanel);
    engine::GameObject& counterText = UiElement(world, "ContinueCounterText", counter, t.continueCounterText);

    engine::GameObject& popup = UiElement(world, "NotEnoughDiamondsPopup", canvas, t.notEnoughDiamondsPopup);
    UiButton(world, "NotEnoughDiamondsCloseButton", popup, t.notEnoughDiamondsCloseButton,
             "UIManager.HideNotEnoughDiamondsPopup");

    ui.gameOverPanel = &gameOver;
    ui.continueCounterPanel = &counter;
    ui.continueCounterText = counterText.GetComponent<engine::Text>();
    ui.notEnoughDiamondsPopup = &popup;
    gameOver.SetActive(false);
    counter.SetActive(false);
    popup.SetActive(false);
    return ui;
}

bool ParseBool(const Args& args, bool absent) {
    if (args.empty()) return absent;
    if (args.size() == 1 && args[0] == "true") return true;
    if (args.size() == 1 && args[0] == "false") return false;
    throw std::invalid_argument("expected true or false");
}

void RegisterGameFlowOperations(engine::World& world, Ombrel::GameManager& gameManager,
                                Ombrel::UIManager& ui) {
    engine::Ref<Ombrel::GameManager> gm(&gameManager);
    engine::Ref<Ombrel::UIManager> screens(&ui);
    auto& ops = world.operations();
    ops.Register("GameManager.StartGame", [gm] {
        if (gm) gm->StartGame();
    });
    ops.Register("GameManager.GetContinueGameDiamond", [gm] {
        if (gm) gm->GetContinueGameDiamond();
    });
    // "true" (the default): a rewarded advertisement was completed; "false": none could be shown.
    ops.Register("GameManager.GetContinueGameAds", [gm](const Args& args) {
        bool isShowAds = ParseBool(args, true);
        if (gm) gm->GetContinueGameAds(isShowAds);
    });
    ops.Register("GameManager.GameOver", [gm] {
        if (gm) gm->GameOver();
    });
    ops.Register("GameManager.NextLevel", [gm] {
        if (gm) gm->NextLevel();
    });
    ops.Register("UIManager.HideNotEnoughDiamondsPopup", [screens] {
        if (screens) screens->HideNotEnoughDiamondsPopup();
    });
    ops.Register("UIManager.StartGame", [screens] {
        if (screens) screens->StartGame();
    });
    ops.Register("UIManager.EndGame", [screens] {
        if (screens) screens->EndGame();
    });
    ops.Register("UIManager.RestartGame", [screens] {
        if (screens) screens->RestartGame();
    });
}

}  // namespace

void BuildGameFlow(engine::World& world, const Tuning& tuning) {
    const FlowTuning& t = tuning.flow;

    Ombrel::UIManager& ui = BuildGameOverScreen(world, t);

    engine::GameObject& managerObject = world.CreateObject("GameManager");
    managerObject.SetTag(Ombrel::Tag::TRUNK_MANAGER);
    auto& gm = managerObject.AddComponent<Ombrel::GameManager>();
    gm.uiManager = &ui;
    ui.gameManager = &gm;
    gm.waitTimeMoveAndDestroyTrunk = t.waitTimeMoveAndDestroyTrunk;
    gm.minWaitTime = t.minWaitTime;
    gm.trunkExistTime = t.trunkExistTime;
    gm.trunkMovingSpeed = t.trunkMovingSpeed;
    gm.trunkRotatingSpeed = t.trunkRotatingSpeed;
    gm.changeRotateDirectionScore = t.changeRotateDirectionScore;
    gm.magnetModeRadius = t.magnetModeRadius;

    RegisterGameFlowOperations(world, gm, ui);
}

}  // namespace scene
