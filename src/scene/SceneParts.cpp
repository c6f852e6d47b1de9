/*
 * Assembles two kinds of object out of engine components: particle effect templates and elements
 * of the interface. Both functions create the object in the given world and return a reference to
 * it, so the caller can add more to it.
 */
#include "scene/SceneParts.h"

#include "engine/Animation.h"
#include "engine/Ui.h"

namespace scene {

engine::GameObject& ParticleTemplate(engine::World& world, const char* name, const char* kind, float duration,
                                     engine::Material* material) {
    engine::GameObject& effect = world.CreateTemplate(name);
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.kind = kind;
    particles.duration = duration;
    // A null material is allowed and leaves the effect without a renderer.
    if (material) effect.AddComponent<engine::MeshRenderer>().sharedMaterial = material;
    return effect;
}

// The rect is set for every element, while the image and the text are added only on their flags.
// An element with neither is still useful as an invisible parent for others.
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
        // Without the flag the text keeps the component's own default style.
        if (t.numberStyle) text.style = engine::Text::Style::Number;
    }
    return go;
}

}  // namespace scene
