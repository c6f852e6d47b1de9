/*
 * Reads specialcubes.json into the placement, sizes and speeds of the black hole and the laser.
 * Near and Size are the checks for vectors: positions may be negative, sizes must be positive, and
 * both are held to the same reach. The shot colours arrive as names and are stored as branch
 * colour indices.
 */
#include <cmath>

#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {
// Far enough for any placement near the figure, in units.
constexpr float REACH = 100;

// Allows each coordinate from -100 to 100, both ends included, so (100, 0, -100) passes and
// (100.5, 0, 0) is reported under the field's name.
engine::Vector3 Near(const data::Reader& r, const char* name) {
    engine::Vector3 v = ToVector(r.Vec3(name));
    if (std::fabs(v.x) > REACH || std::fabs(v.y) > REACH || std::fabs(v.z) > REACH)
        r.Fail(name, "expected every coordinate within 100 units");
    return v;
}

// The lower bound rules out zero and negative sides, so a volume cannot be flat or inverted.
engine::Vector3 Size(const data::Reader& r, const char* name) {
    std::vector<float> s = r.FloatList(name, 0.01f, REACH, 3, 3);
    return {s[0], s[1], s[2]};
}
}  // namespace

SpecialCubeTuning ReadSpecialCubeTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    SpecialCubeTuning t;
    data::Reader hole = root.Object("blackHole");
    t.blackHolePosition = Near(hole, "position");
    t.reachCenter = Near(hole, "reachCenter");
    t.reachSize = Size(hole, "reachSize");
    t.holeSize = hole.Float("holeSize", 0.05f, 5);
    t.holeColor = ToColor(hole.Color("color"));

    data::Reader laser = root.Object("laser");
    t.laserPosition = Near(laser, "position");
    t.anchorDistance = laser.Float("anchorDistance", 0, 10);
    t.shotSize = Size(laser, "shotSize");
    t.shotSpeed = laser.Float("speed", 0.1f, 1000);
    t.shotRange = laser.Float("range", 1, 1000);
    // Exactly four names, in the order top, bottom, left, right. The fixed count also keeps the
    // loop inside the four places of shotColors.
    std::vector<std::string> colors = laser.StringList("shotColors", 4, 4);
    for (size_t i = 0; i < colors.size(); ++i) {
        // The index follows BranchTuning::COLOR_NAMES, so "orange" becomes 2. An unknown name
        // gives -1, and the message then names the entry at fault, such as shotColors[1].
        t.shotColors[i] = BranchColorIndex(colors[i]);
        if (t.shotColors[i] < 0)
            laser.Fail("shotColors[" + std::to_string(i) + "]",
                       "expected one of blue, green, orange, yellow, got \"" + colors[i] + "\"");
    }
    root.Finish();
    return t;
}

SpecialCubeTuning LoadSpecialCubeTuning() {
    return ReadSpecialCubeTuning(data::Document::Load(data::Path("specialcubes.json")));
}

}  // namespace scene
