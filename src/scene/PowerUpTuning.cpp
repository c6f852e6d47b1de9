/*
 * Turns powerups.json into a checked PowerUpTuning. LoadPowerUpTuning only opens the document and
 * hands it to ReadPowerUpTuning, which reads the bars first and the shield bubble second. The two
 * small helpers turn lists of a fixed length into engine types.
 */
#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

// Bounds both coordinates that Pair reads, on either side of zero.
constexpr float CANVAS_REACH = 2000;

// Asking for at least and at most three colours is what makes the three fixed indices valid.
std::array<engine::Color, 3> ThreeColors(const data::Reader& r, const char* name) {
    std::vector<data::Rgba> c = r.ColorList(name, 3, 3);
    return {ToColor(c[0]), ToColor(c[1]), ToColor(c[2])};
}

engine::Vector2 Pair(const data::Reader& r, const char* name) {
    std::vector<float> v = r.FloatList(name, -CANVAS_REACH, CANVAS_REACH, 2, 2);
    return {v[0], v[1]};
}

}  // namespace

PowerUpTuning ReadPowerUpTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    PowerUpTuning t;
    data::Reader bars = root.Object("bars");
    t.firstSlot = Pair(bars, "firstSlot");
    t.slotStep = Pair(bars, "slotStep");
    t.slot = ReadUiElement(bars.Object("slot"));
    t.bar = ReadUiElement(bars.Object("bar"));
    t.icon = ReadUiElement(bars.Object("icon"));
    t.hudBar = ReadUiElement(bars.Object("hudBar"));
    t.barColors = ThreeColors(bars, "barColors");
    t.warningColors = ThreeColors(bars, "warningColors");
    data::Reader bubble = root.Object("shieldBubble");
    t.bubbleMesh = bubble.NonEmptyString("mesh");
    t.bubbleColor = ToColor(bubble.Color("color"));
    t.bubbleSize = bubble.Float("size", 0.1f, 10);
    t.bubbleCenter = ToVector(bubble.Vec3("center"));
    t.bubbleVolume = ToVector(bubble.Vec3("volume"));
    // Must stay after the last read: Finish rejects names that nothing has read, so a new field
    // has to be read above it.
    root.Finish();
    return t;
}

PowerUpTuning LoadPowerUpTuning() {
    return ReadPowerUpTuning(data::Document::Load(data::Path("powerups.json")));
}

}  // namespace scene
