#pragma once
// Builds interface elements from their data (data/screens.json) and finds them again by name, also
// while they are hidden, so that the screen builders can wire their components' references.
#include <map>
#include <string>

#include "engine/Handle.h"
#include "engine/World.h"
#include "scene/Tuning.h"

namespace scene {

class UiTree {
public:
    // Builds node (and its children) under parent; "{i}" in names, labels and arguments reads index.
    engine::GameObject& Build(engine::World& world, engine::GameObject& parent, const UiNodeTuning& node,
                              int index = -1);
    // Builds the copies of a grid under parent, cell i at its place.
    void BuildGrid(engine::World& world, engine::GameObject& parent, const UiGridTuning& grid, int count);

    // The element built under that name; throws std::runtime_error naming it when there is none.
    engine::GameObject& Object(const std::string& name) const;
    engine::Ref<engine::GameObject> Ref(const std::string& name) const { return engine::Ref(&Object(name)); }
    // A component of the element; throws when the element or the component is missing.
    template <typename T>
    engine::Ref<T> Part(const std::string& name) const {
        T* part = Object(name).GetComponent<T>();
        if (!part) Missing(name);
        return engine::Ref<T>(part);
    }
    bool Has(const std::string& name) const { return objects_.count(name) != 0; }

private:
    [[noreturn]] static void Missing(const std::string& name);
    std::map<std::string, engine::Ref<engine::GameObject>> objects_;
};

// The reference canvas every position in the data is written for.
constexpr float REFERENCE_WIDTH = 1080, REFERENCE_HEIGHT = 1920;

// The canvas root: the whole safe area of the screen (1080x1920 at the reference).
engine::GameObject& CreateCanvas(engine::World& world, const char* name);

}  // namespace scene
