/*
 * Holds the reader for interface elements, which the feedback and tap hint tunings also use, and
 * reads flow.json into a FlowTuning. ReadUiElement takes an element's place and size, then an
 * image and a label only where the data has them. ReadFlowTuning does not use it: it fills the
 * game manager's numbers, each within its limits, and the figure's two animation names.
 */
#include <string>

#include "data/DataDir.h"
#include "data/DataError.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

// Half the reference canvas (1080x1920) in each direction, with room to spare.
constexpr float CANVAS_REACH = 2000;

// The list is held to exactly two numbers, so v[0] and v[1] exist.
engine::Vector2 ReadPair(const data::Reader& r, const char* name, float min, float max) {
    std::vector<float> v = r.FloatList(name, min, max, 2, 2);
    return {v[0], v[1]};
}

}  // namespace

UiElementTuning ReadUiElement(const data::Reader& r) {
    UiElementTuning e;
    e.position = ReadPair(r, "position", -CANVAS_REACH, CANVAS_REACH);
    // A size runs from 0 to 4000, the whole span between the position limits -2000 and 2000.
    e.size = ReadPair(r, "size", 0, 2 * CANVAS_REACH);
    // The key's presence is the switch: no colour means no image.
    e.hasImage = r.Has("color");
    if (e.hasImage) e.color = ToColor(r.Color("color"));
    e.hasLabel = r.Has("label");
    if (e.hasLabel) {
        e.label = r.String("label");
        // Without the key the font size keeps the tuning's initial value.
        e.fontSize = r.Int("fontSize", 8, 400, e.fontSize);
        e.textColor = ToColor(r.Color("textColor", {1, 1, 1, 1}));
        std::string style = r.String("textStyle", "plain");
        if (style != "plain" && style != "number")
            throw data::DataError(r.File(), r.Path(), "textStyle",
                                  "\"" + style + "\" is neither plain nor number");
        e.numberStyle = style == "number";
    }
    return e;
}

FlowTuning ReadFlowTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    FlowTuning t;
    data::Reader gm = root.Object("gameManager");
    t.waitTimeMoveAndDestroyTrunk = gm.Float("waitTimeMoveAndDestroyTrunk", 0, 10);
    t.minWaitTime = gm.Float("minWaitTime", 0, 10);
    t.trunkExistTime = gm.Float("trunkExistTime", 0, 10);
    t.trunkMovingSpeed = gm.Float("trunkMovingSpeed", 0, 1000);
    t.trunkRotatingSpeed = gm.Float("trunkRotatingSpeed", 1, 100000);
    t.changeRotateDirectionScore = gm.Int("changeRotateDirectionScore", 1, 1000000);
    t.magnetModeRadius = gm.Float("magnetModeRadius", 0, 1000);
    t.continuePriceDiamonds = gm.Int("continuePriceDiamonds", 0, 1000000);

    data::Reader figure = root.Object("figure");
    t.playingAnim = figure.NonEmptyString("playingAnim");
    t.startAnim = figure.NonEmptyString("startAnim");

    root.Finish();
    return t;
}

FlowTuning LoadFlowTuning() {
    return ReadFlowTuning(data::Document::Load(data::Path("flow.json")));
}

}  // namespace scene
