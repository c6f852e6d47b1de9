/*
 * Reads juice.json into a JuiceTuning in a single function that both loads and reads: transition
 * and count-up times, the names of the panels and counters to move, and the tap hint's elements.
 */
#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

JuiceTuning LoadJuiceTuning() {
    data::Document doc = data::Document::Load(data::Path("juice.json"));
    data::Reader root = doc.Root();
    JuiceTuning t;
    t.panelTransitionSeconds = root.Float("panelTransitionSeconds", 0, 2);
    // Kept as names; BuildJuice finds the elements later.
    t.panels = root.StringList("panels");
    t.countUpSeconds = root.Float("countUpSeconds", 0, 5);
    t.counters = root.StringList("counters");
    data::Reader hint = root.Object("tapHint");
    t.hintPanel = ReadUiElement(hint.Object("panel"));
    t.hintFinger = ReadUiElement(hint.Object("finger"));
    t.hintCaption = ReadUiElement(hint.Object("caption"));
    t.hintAnimatorState = hint.String("animatorState", "");
    hint.Finish();
    root.Finish();
    return t;
}

}  // namespace scene
