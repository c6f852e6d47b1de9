#pragma once
// A scene made for drawing tests and benchmarks: the camera where the game's data puts it, a
// column of trunk segments along +x with branch sets of 24 cubes, the figure, the items, and a
// small UI (a score text, a coin icon, a button with a label). Everything is placed in plain
// numbers so a test can say where it must appear.
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace frontend_test {

struct RenderTestScene {
    engine::Camera* camera = nullptr;
    engine::GameObject* figure = nullptr;
    engine::GameObject* uprightBranchCube = nullptr;  // of the green branch standing up at x = 1
    engine::GameObject* coin = nullptr;
    engine::GameObject* hiddenCube = nullptr;  // switched off: must not be drawn
    engine::Text* score = nullptr;
    engine::Button* playButton = nullptr;
    engine::Text* playLabel = nullptr;
    int buttonClicks = 0;
    int renderers = 0;
};

inline const engine::Color TRUNK_COLOR{0.55f, 0.36f, 0.2f, 1};
inline const engine::Color BRANCH_COLORS[4] = {
    {0.9f, 0.2f, 0.25f, 1}, {0.2f, 0.45f, 0.95f, 1}, {0.2f, 0.8f, 0.35f, 1}, {0.95f, 0.8f, 0.15f, 1}};
inline const engine::Color FIGURE_COLOR{0.95f, 0.5f, 0.1f, 1};
inline const engine::Color SCENE_BACKGROUND{0.23f, 0.43f, 0.65f, 1};
inline const engine::Color SKY_TINT{0.85f, 0.72f, 0.55f, 1};

inline engine::GameObject& AddMesh(engine::World& w, RenderTestScene& s, const std::string& name,
                                   const std::string& mesh, engine::Material& material,
                                   engine::Vector3 position, engine::Vector3 scale = {1, 1, 1},
                                   engine::Transform* parent = nullptr) {
    engine::GameObject& go = w.CreateObject(name, parent);
    if (parent)
        go.transform().SetLocalPosition(position);
    else
        go.transform().SetPosition(position);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.sharedMaterial = &material;
    ++s.renderers;
    return go;
}

// A branch set: 24 cubes (2 x 2 x 6) sticking out from a segment's side.
inline engine::GameObject* AddBranch(engine::World& w, RenderTestScene& s, engine::Transform& segment,
                                     int side, engine::Material& m) {
    engine::GameObject* first = nullptr;
    engine::GameObject& branch = w.CreateObject("Branch", &segment);
    branch.transform().SetLocalRotation(
        engine::Quaternion::AngleAxis(90.0f * static_cast<float>(side), {1, 0, 0}));
    for (int i = 0; i < 24; ++i) {
        float x = (i % 2) * 0.2f - 0.1f, z = ((i / 2) % 2) * 0.2f - 0.1f,
              y = 0.6f + static_cast<float>(i / 4) * 0.2f;
        engine::GameObject& cube =
            AddMesh(w, s, "BranchCube", "Cube", m, {x, y, z}, {0.19f, 0.19f, 0.19f}, &branch.transform());
        if (!first) first = &cube;
    }
    return first;
}

// Builds the scene: `segments` trunk segments from x = -4, a branch set on every second one (on
// every one with `branchOnEvery`, as a full column in the game has them).
inline RenderTestScene BuildRenderTestScene(engine::World& w, int segments = 24, bool branchOnEvery = false) {
    RenderTestScene s;
    engine::World::BuildScope scope(w);
    auto& cam = w.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 1.5f, -9});
    cam.transform().SetEulerAngles({8, 0, 0});
    s.camera = &cam.AddComponent<engine::Camera>();
    s.camera->backgroundColor = SCENE_BACKGROUND;
    w.GetMaterial("Skybox").SetColor("_Tint", SKY_TINT);
    auto& light = w.CreateObject("Directional Light");
    light.transform().SetEulerAngles({50, -30, 0});

    engine::Material& trunk = w.GetMaterial("Trunk");
    trunk.SetColor("_BaseColor", TRUNK_COLOR);
    engine::Material* branch[4];
    for (int i = 0; i < 4; ++i) {
        branch[i] = &w.GetMaterial("Branch" + std::to_string(i));
        branch[i]->SetColor("_BaseColor", BRANCH_COLORS[i]);
    }
    auto& column = w.CreateObject("Column");
    for (int i = 0; i < segments; ++i) {
        auto& seg = AddMesh(w, s, "Trunk", "Trunk", trunk, {static_cast<float>(i - 4), 0, 0}, {1, 1, 1},
                            &column.transform());
        // The first branch stands up from the segment at x = 1; the others alternate sides.
        if (i % 2 == 1 || branchOnEvery) {
            int side = i % 2 == 0 ? (i / 2) % 4 : (i % 4 == 1 ? 0 : 3);
            engine::GameObject* cube = AddBranch(w, s, seg.transform(), side, *branch[(i / 2) % 4]);
            if (i == 5) s.uprightBranchCube = cube;
        }
    }
    engine::Material& player = w.GetMaterial("Player");
    player.SetColor("_BaseColor", FIGURE_COLOR);
    // Feet on the top of the trunk, as in the game.
    s.figure = &AddMesh(w, s, "Figure", "Figure", player, {-2, 0.5f, 0});
    engine::Material& gold = w.GetMaterial("Gold");
    gold.SetColor("_BaseColor", {1, 0.8f, 0.1f, 1});
    s.coin = &AddMesh(w, s, "Coin", "Coin", gold, {0, 1.0f, 0});
    AddMesh(w, s, "Diamond", "Diamond", w.GetMaterial("Diamond"), {2, 1.0f, 0})
        .GetComponent<engine::MeshRenderer>()
        ->OwnMaterial()
        .SetColor("_BaseColor", {0.3f, 0.9f, 1, 1});
    // On the line from the camera to the figure, so it would hide the figure if it were drawn.
    s.hiddenCube = &AddMesh(w, s, "Hidden", "Cube", *branch[0], {-1.6f, 1.1f, -1.8f}, {0.5f, 0.5f, 0.5f});
    s.hiddenCube->SetActive(false);

    // The UI: a canvas that stretches over the screen.
    auto& canvas = w.CreateObject("Canvas");
    auto& crt = canvas.AddComponent<engine::RectTransform>();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {1, 1};
    crt.sizeDelta = {0, 0};
    auto& scoreObject = w.CreateObject("Score", &canvas.transform());
    auto& srt = scoreObject.AddComponent<engine::RectTransform>();
    srt.anchorMin = srt.anchorMax = {0.5f, 1};
    srt.pivot = {0.5f, 1};
    srt.anchoredPosition = {0, -140};
    srt.sizeDelta = {900, 200};
    s.score = &scoreObject.AddComponent<engine::Text>();
    s.score->text = "SCORE 42";
    s.score->fontSize = 130;
    s.score->color = engine::Color::White();
    auto& coinIcon = w.CreateObject("CoinIcon", &canvas.transform());
    auto& irt = coinIcon.AddComponent<engine::RectTransform>();
    irt.anchorMin = irt.anchorMax = {0, 1};
    irt.pivot = {0, 1};
    irt.anchoredPosition = {40, -40};
    irt.sizeDelta = {110, 110};
    coinIcon.AddComponent<engine::Image>().sprite = "coin";
    auto& play = w.CreateObject("PlayButton", &canvas.transform());
    auto& prt = play.AddComponent<engine::RectTransform>();
    prt.anchorMin = prt.anchorMax = {0.5f, 0};
    prt.anchoredPosition = {0, 260};
    prt.sizeDelta = {560, 180};
    auto& playImage = play.AddComponent<engine::Image>();
    playImage.sprite = "button";
    playImage.color = {0.2f, 0.75f, 0.3f, 1};
    s.playButton = &play.AddComponent<engine::Button>();
    auto& label = w.CreateObject("PlayLabel", &play.transform());
    auto& lrt = label.AddComponent<engine::RectTransform>();
    lrt.anchorMin = {0, 0};
    lrt.anchorMax = {1, 1};
    lrt.sizeDelta = {0, 0};
    s.playLabel = &label.AddComponent<engine::Text>();
    s.playLabel->text = "PLAY";
    s.playLabel->fontSize = 110;
    return s;
}

}  // namespace frontend_test
