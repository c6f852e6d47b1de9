/*
 * Reads screens.json into a ScreensTuning: the canvas tree, the grids of the customize and prize
 * screens, and the links, switches and exit texts. ReadNode is the core. It calls itself for the
 * children, and the grids and prize templates use it too for their single elements. Each record is
 * closed with Finish once its keys are read, so a misspelt key is reported and not silently
 * ignored.
 */
#include <algorithm>
#include <string>

#include "data/DataDir.h"
#include "data/DataError.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

// Deeper trees than this are a mistake in the file.
constexpr int MAX_DEPTH = 12;

// An edge or corner of the parent by name ("fill": the whole parent), or any point of it as
// "anchorAt": [x, y] (0..1 from its lower left).
void ReadAnchor(const data::Reader& r, UiNodeTuning& n) {
    // Points are fractions of the parent from its lower left, so "topRight" is (1, 1) and "left"
    // is (0, 0.5).
    static const std::pair<const char*, engine::Vector2> ANCHORS[] = {
        {"center", {0.5f, 0.5f}}, {"top", {0.5f, 1}},     {"bottom", {0.5f, 0}},
        {"left", {0, 0.5f}},      {"right", {1, 0.5f}},   {"topLeft", {0, 1}},
        {"topRight", {1, 1}},     {"bottomLeft", {0, 0}}, {"bottomRight", {1, 0}},
    };
    if (r.Has("anchor") && r.Has("anchorAt")) r.Fail("anchorAt", "give either anchor or anchorAt");
    // An explicit point returns early and leaves fill false.
    if (r.Has("anchorAt")) {
        std::vector<float> at = r.FloatList("anchorAt", 0, 1, 2, 2);
        n.anchor = {at[0], at[1]};
        return;
    }
    std::string name = r.OneOf("anchor", {"center", "top", "bottom", "left", "right", "topLeft", "topRight",
                                          "bottomLeft", "bottomRight", "fill"});
    // "fill" has no entry in ANCHORS, so the loop below matches nothing and the anchor keeps its
    // default, the centre. Any other word sets the point and leaves fill false.
    n.fill = name == "fill";
    for (auto& [word, point] : ANCHORS)
        if (name == word) n.anchor = point;
}

// Only the name is demanded here. The other keys read in this function fall back to a plain,
// visible element without a button, animator or children. The depth is 0 for an outermost element
// and grows by one with each level of children.
UiNodeTuning ReadNode(const data::Reader& r, int depth) {
    UiNodeTuning n;
    n.name = r.NonEmptyString("name");
    // Takes the look from the same record as the node's own keys. ReadUiElement leaves the other
    // keys alone, so the record is finished only at the end of this function.
    n.look = ReadUiElement(r);
    n.sprite = r.String("sprite", "");
    n.filled = r.Bool("filled", false);
    n.operation = r.String("button", "");
    if (r.Has("args")) n.args = r.StringList("args");
    n.hidden = r.Bool("hidden", false);
    if (r.Has("anchor") || r.Has("anchorAt")) ReadAnchor(r, n);
    n.fillWidth = r.Bool("fillWidth", false);
    n.animatorState = r.String("animator", "");
    if (r.Has("transitions")) {
        data::Reader t = r.Object("transitions");
        // Only these three triggers are known; any other key in the object is rejected by the
        // Finish below.
        for (const char* trigger : {"activate", "deactivate", "Reward"})
            if (t.Has(trigger)) n.transitions[trigger] = t.NonEmptyString(trigger);
        t.Finish();
    }
    if (r.Has("children")) {
        // With a limit of 12, an element at depth 11 may have children, and those at depth 12 may
        // not. The check comes before the recursion, so a tree that is too deep is refused without
        // being read further.
        if (depth >= MAX_DEPTH) throw data::DataError(r.File(), r.Path(), "children", "nested too deep");
        for (const data::Reader& c : r.Records("children")) n.children.push_back(ReadNode(c, depth + 1));
    }
    r.Finish();
    return n;
}

// Exactly two numbers, each from -4000 to 4000.
engine::Vector2 Pair(const data::Reader& r, const char* name) {
    std::vector<float> v = r.FloatList(name, -4000, 4000, 2, 2);
    return {v[0], v[1]};
}

// At least one column is required because the column count divides the copy's index: with 3
// columns, copy 5 sits at column 2, row 1. The cell starts a new tree at depth 0.
UiGridTuning ReadGrid(const data::Reader& r) {
    UiGridTuning g;
    g.origin = Pair(r, "origin");
    g.step = Pair(r, "step");
    g.columns = r.Int("columns", 1, 20);
    g.cell = ReadNode(r.Object("cell"), 0);
    r.Finish();
    return g;
}

}  // namespace

ScreensTuning ReadScreensTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    ScreensTuning t;
    for (const data::Reader& r : root.Records("canvas", 1)) t.canvas.push_back(ReadNode(r, 0));

    data::Reader customize = root.Object("customize");
    t.characterTiles = ReadGrid(customize.Object("characterTiles"));
    // Exactly four prices, one for each upgrade step.
    t.diamondAmount = customize.IntList("diamondAmount", 0, 1000000, 4, 4);
    customize.Finish();

    data::Reader prizes = root.Object("prizeMachine");
    t.prizeChests = ReadGrid(prizes.Object("chests"));
    t.prizeOpenChests = ReadGrid(prizes.Object("openChests"));
    // Exactly two templates, because their position in the list tells the coin prize from the
    // diamond prize.
    for (const data::Reader& r : prizes.Records("prizeTemplates", 2, 2))
        t.prizeTemplates.push_back(ReadNode(r, 0));
    t.closeChest = prizes.NonEmptyString("closeChest");
    t.openChest = prizes.NonEmptyString("openChest");
    prizes.Finish();

    t.enablePremiumFeatures = root.Bool("enablePremiumFeatures");
    if (root.Has("safeArea")) {
        // Four insets are demanded, which matches the size of the array they are copied into.
        // Without the key the array keeps its zeros.
        std::vector<float> inset = root.FloatList("safeArea", 0, 480, 4, 4);
        std::copy(inset.begin(), inset.end(), t.safeArea.begin());
    }
    // The field's own default is passed as the fallback, so the value has a single home in
    // Tuning.h.
    t.minTouchSize = root.Float("minTouchSize", 40, 400, t.minTouchSize);

    data::Reader app = root.Object("appInfo");
    t.playStoreLink = app.String("PLAYSTORE_LINK");
    t.appStoreLink = app.String("APPSTORE_LINK");
    t.facebookLink = app.String("FACEBOOK_LINK");
    t.twitterLink = app.String("TWITTER_LINK");
    app.Finish();

    data::Reader exit = root.Object("exitAlert");
    t.exitTitle = exit.NonEmptyString("title");
    t.exitMessage = exit.NonEmptyString("message");
    t.exitYes = exit.NonEmptyString("yesButton");
    t.exitNo = exit.NonEmptyString("noButton");
    exit.Finish();
    root.Finish();
    return t;
}

ScreensTuning LoadScreensTuning() {
    return ReadScreensTuning(data::Document::Load(data::Path("screens.json")));
}

}  // namespace scene
