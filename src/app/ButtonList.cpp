/*
 * Prints the canvas's buttons depth first, a parent before its children, then the names of the
 * world's operations.
 */
#include "app/ButtonList.h"

#include <ostream>

#include "engine/Ui.h"

namespace app {

namespace {

void ListTree(const engine::GameObject& go, std::ostream& out) {
    if (const auto* b = go.GetComponent<engine::Button>())
        out << "button " << go.name << " " << b->operation << "\n";
    for (const engine::Transform* child : go.transform().children()) ListTree(child->gameObject(), out);
}

}  // namespace

// Without a canvas the button lines are missing, but the call lines still come.
void ListButtons(engine::World& world, std::ostream& out) {
    // Every button lives on the canvas.
    if (engine::GameObject* canvas = world.Find("Canvas")) ListTree(*canvas, out);
    for (const std::string& name : world.operations().Names()) out << "call " << name << "\n";
}

}  // namespace app
