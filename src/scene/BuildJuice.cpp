// What the picture adds to the screens: the panels that come and go with a motion, the counters
// that roll to a new number (both look only, marked on the elements found by name), and the first
// run's tap hint on the canvas with the TapHint that shows it once.
#include "data/DataError.h"
#include "engine/Animation.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"
#include "screens/TapHint.h"

namespace scene {

namespace {

// The first object of that name under root, shown or hidden.
engine::GameObject* FindUnder(engine::GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindUnder(child->gameObject(), name)) return found;
    return nullptr;
}

// The element a list of juice.json names; a name the screens do not have stops the start.
template <typename T>
T& Named(engine::GameObject& canvas, const std::vector<std::string>& names, size_t i, const char* field) {
    engine::GameObject* go = FindUnder(canvas, names[i]);
    T* part = go ? go->GetComponent<T>() : nullptr;
    if (!part)
        throw data::DataError("juice.json", "", std::string(field) + "[" + std::to_string(i) + "]",
                              "no such element on the screens: \"" + names[i] + "\"");
    return *part;
}

}  // namespace

void BuildJuice(engine::World& world, const Tuning& tuning) {
    const JuiceTuning& t = tuning.juice;
    engine::GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    for (size_t i = 0; i < t.panels.size(); ++i)
        Named<engine::RectTransform>(*canvas, t.panels, i, "panels").transitionSeconds =
            t.panelTransitionSeconds;
    for (size_t i = 0; i < t.counters.size(); ++i)
        Named<engine::Text>(*canvas, t.counters, i, "counters").countUpSeconds = t.countUpSeconds;

    engine::GameObject& hint = UiElement(world, "TapHint", *canvas, t.hintPanel);
    if (auto* back = hint.GetComponent<engine::Image>()) back->sprite = "rounded";
    if (!t.hintAnimatorState.empty())
        hint.AddComponent<engine::Animator>().defaultState = t.hintAnimatorState;
    engine::GameObject& finger = UiElement(world, "TapHintFinger", hint, t.hintFinger);
    if (auto* image = finger.GetComponent<engine::Image>()) image->sprite = "finger";
    UiElement(world, "TapHintText", hint, t.hintCaption);
    hint.SetActive(false);
    canvas->AddComponent<Ombrel::TapHint>().hint = &hint;
}

}  // namespace scene
