#include "scene/UiTree.h"

#include <stdexcept>

#include "engine/Animation.h"
#include "engine/Ui.h"
#include "store/SoundManager.h"

namespace scene {

namespace {

std::string WithIndex(std::string text, int index) {
    if (index < 0) return text;
    const std::string mark = "{i}", value = std::to_string(index);
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

void AddButton(engine::GameObject& go, const UiNodeTuning& node, int index) {
    auto& button = go.AddComponent<engine::Button>();
    std::vector<std::string> args;
    button.operation = node.operation;  // with its arguments, as a script's `call` line reads
    for (const std::string& a : node.args) {
        args.push_back(WithIndex(a, index));
        button.operation += " " + args.back();
    }
    std::string operation = node.operation;
    // Every press is heard; then the bound operation runs.
    button.onClick = [operation, args] {
        Ombrel::SoundManager::Play(&Ombrel::SoundManager::button);
        engine::World::Current().operations().Call(operation, args);
    };
}

}  // namespace

engine::GameObject& CreateCanvas(engine::World& world, const char* name) {
    engine::GameObject& canvas = world.CreateObject(name);
    // It fills the screen's safe area; what is anchored to an edge follows that edge.
    auto& rect = canvas.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return canvas;
}

engine::GameObject& UiTree::Build(engine::World& world, engine::GameObject& parent, const UiNodeTuning& node,
                                  int index) {
    std::string name = WithIndex(node.name, index);
    engine::GameObject& go = world.CreateObject(name, &parent.transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = node.look.position;
    rect.sizeDelta = node.look.size;
    if (node.fill) {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        rect.anchoredPosition = {0, 0};
    } else if (node.anchor.x != 0.5f || node.anchor.y != 0.5f) {
        // The data places it from the parent's centre at the reference size; from then on it keeps
        // that distance to its edge, so on a taller or wider screen it stays at the edge.
        const auto* parentRect = parent.GetComponent<engine::RectTransform>();
        engine::Vector2 size = parentRect && parentRect->anchorMin.x == parentRect->anchorMax.x
                                   ? parentRect->sizeDelta
                                   : engine::Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT};
        rect.anchorMin = rect.anchorMax = node.anchor;
        rect.anchoredPosition = node.look.position - engine::Vector2{(node.anchor.x - 0.5f) * size.x,
                                                                     (node.anchor.y - 0.5f) * size.y};
    }
    if (node.fillWidth && !node.fill) {
        // Written at the reference width; on a wider screen it widens by what the screen adds.
        rect.anchorMin.x = 0;
        rect.anchorMax.x = 1;
        rect.sizeDelta.x = node.look.size.x - REFERENCE_WIDTH;
    }
    if (node.look.hasImage) {
        auto& image = go.AddComponent<engine::Image>();
        image.color = node.look.color;
        image.sprite = node.sprite;
        image.filled = node.filled;
    }
    if (node.look.hasLabel) {
        auto& text = go.AddComponent<engine::Text>();
        text.text = WithIndex(node.look.label, index);
        text.fontSize = node.look.fontSize;
        text.color = node.look.textColor;
        if (node.look.numberStyle) text.style = engine::Text::Style::Number;
    }
    if (!node.operation.empty()) AddButton(go, node, index);
    if (!node.animatorState.empty()) {
        auto& animator = go.AddComponent<engine::Animator>();
        animator.defaultState = node.animatorState;
        animator.transitions.insert(node.transitions.begin(), node.transitions.end());
    }
    // The screens find their parts by name: two elements of one name would wire the wrong one.
    if (!objects_.emplace(name, engine::Ref(&go)).second)
        throw std::runtime_error("data/screens.json: two elements are called \"" + name + "\"");
    for (const UiNodeTuning& child : node.children) Build(world, go, child, index);
    if (node.hidden) go.SetActive(false);
    return go;
}

void UiTree::BuildGrid(engine::World& world, engine::GameObject& parent, const UiGridTuning& grid,
                       int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& cell = Build(world, parent, grid.cell, i);
        auto* rect = cell.GetComponent<engine::RectTransform>();
        float col = static_cast<float>(i % grid.columns), row = static_cast<float>(i / grid.columns);
        rect->anchoredPosition = grid.origin + engine::Vector2{grid.step.x * col, grid.step.y * row};
    }
}

engine::GameObject& UiTree::Object(const std::string& name) const {
    auto it = objects_.find(name);
    if (it == objects_.end() || !it->second) Missing(name);
    return *it->second.Get();
}

void UiTree::Missing(const std::string& name) {
    throw std::runtime_error("data/screens.json: the screens need an element \"" + name + "\"");
}

}  // namespace scene
