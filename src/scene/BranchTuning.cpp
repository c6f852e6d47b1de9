/*
 * Reads branches.json into a BranchTuning and checks it on the way: colours must differ, the cube
 * counts must multiply to 24 and template names must be unique. Colours are kept as indices into
 * COLOR_NAMES, so the later code compares numbers instead of names. Templates are read one by one
 * against the tuning filled so far.
 */
#include <string>

#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

constexpr int BRANCH_CUBES = 24;

// The index of a branch colour's name, or -1.
}  // namespace

// The result also indexes BranchTuning::colors, which ReadColors fills in the same order. An
// unknown name gives -1, which callers must test before using it as an index.
int BranchColorIndex(std::string_view name) {
    for (size_t i = 0; i < BranchTuning::COLOR_NAMES.size(); ++i)
        if (name == BranchTuning::COLOR_NAMES[i]) return static_cast<int>(i);
    return -1;
}

namespace {

void ReadColors(const data::Reader& colors, BranchTuning& t) {
    for (size_t i = 0; i < t.colors.size(); ++i) {
        t.colors[i] = ToColor(colors.Color(BranchTuning::COLOR_NAMES[i]));
        // The colour rule tells branches apart by colour alone: two alike would be one colour.
        for (size_t j = 0; j < i; ++j)
            if (engine::Color::Approximately(t.colors[i], t.colors[j]))
                colors.Fail(BranchTuning::COLOR_NAMES[i],
                            std::string("the same colour as ") + BranchTuning::COLOR_NAMES[j]);
    }
}

// Needs the templates read before this one in t, since the duplicate check searches them.
BranchTemplateTuning ReadTemplate(const data::Reader& r, const BranchTuning& t) {
    BranchTemplateTuning b;
    b.name = r.NonEmptyString("name");
    if (t.Find(b.name)) r.Fail("name", "a second template is called \"" + b.name + "\"");
    b.color = BranchColorIndex(r.OneOf("color", {"blue", "green", "orange", "yellow"}));
    std::vector<std::string> swipe = r.StringList("swipeColors", 1);
    for (size_t i = 0; i < swipe.size(); ++i) {
        int index = BranchColorIndex(swipe[i]);
        // The failing entry is named with its position, so a bad third colour is reported as
        // swipeColors[2].
        if (index < 0)
            r.Fail("swipeColors[" + std::to_string(i) + "]",
                   "expected one of blue, green, orange, yellow, got \"" + swipe[i] + "\"");
        b.swipeColors.push_back(index);
    }
    return b;
}

}  // namespace

// The match is exact. The pointer leads into the templates vector, so adding a template can make
// it invalid.
const BranchTemplateTuning* BranchTuning::Find(std::string_view name) const {
    for (const BranchTemplateTuning& b : templates)
        if (b.name == name) return &b;
    return nullptr;
}

BranchTuning ReadBranchTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    BranchTuning t;
    ReadColors(root.Object("colors"), t);
    data::Reader cubes = root.Object("cubes");
    t.cubeSize = cubes.Float("size", 0.01f, 1);
    // Three counts of 1 to 24 each: 2, 3 and 4 pass with 24, while 2, 3 and 5 give 30 and fail.
    std::vector<int> counts = cubes.IntList("counts", 1, BRANCH_CUBES, 3, 3);
    // Every branch is made of exactly 24 cubes: its crumbling and recolouring walk all 24.
    if (counts[0] * counts[1] * counts[2] != BRANCH_CUBES)
        cubes.Fail("counts", "the three counts must multiply to 24, got " +
                                 std::to_string(counts[0] * counts[1] * counts[2]));
    t.cubeCounts = {counts[0], counts[1], counts[2]};
    t.cubeNearZ = cubes.Float("nearZ", 0, 1);
    t.cubeLooks = cubes.StringList("looks", BRANCH_CUBES, BRANCH_CUBES);
    // Each template is appended before the next is read, which lets ReadTemplate see the earlier
    // names.
    for (const data::Reader& r : root.Records("templates", 1)) t.templates.push_back(ReadTemplate(r, t));
    t.swipeReactionTime = root.Float("swipeReactionTime", 0, 5);
    root.Finish();
    return t;
}

BranchTuning LoadBranchTuning() {
    return ReadBranchTuning(data::Document::Load(data::Path("branches.json")));
}

}  // namespace scene
