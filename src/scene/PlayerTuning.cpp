/*
 * Reads player.json into a PlayerTuning, section by section: the carrier, the figure with its
 * volume and colour box, the camera and the gifts. Single numbers get their limits in the reader
 * call, while positions are converted first and then passed to CheckNear, which bounds all three
 * coordinates.
 */
#include <cmath>

#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {
// Far enough for any placement near the figure, in units.
constexpr float REACH = 100;

// The limit is inclusive and works in both directions: 100 and -100 pass, 100.5 on any one axis
// fails. The reader and key should be those the vector came from, so that the failure is raised
// against the right entry.
void CheckNear(const data::Reader& r, const char* name, engine::Vector3 v) {
    if (std::fabs(v.x) > REACH || std::fabs(v.y) > REACH || std::fabs(v.z) > REACH)
        r.Fail(name, "expected every coordinate within 100 units");
}
}  // namespace

PlayerTuning ReadPlayerTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    PlayerTuning t;
    data::Reader carrier = root.Object("carrier");
    t.carrierPosition = ToVector(carrier.Vec3("position"));
    CheckNear(carrier, "position", t.carrierPosition);
    t.bodyPosition = ToVector(carrier.Vec3("bodyPosition"));
    CheckNear(carrier, "bodyPosition", t.bodyPosition);
    t.movingSpeedAddedValue = carrier.Float("movingSpeedAddedValue", 0, 100);
    t.startSpeed = carrier.Float("startSpeed", 0, 1000);

    data::Reader figure = root.Object("figure");
    t.dieAnim = figure.NonEmptyString("dieAnim");
    t.mesh = figure.NonEmptyString("mesh");
    data::Reader volume = figure.Object("volume");
    t.volumeCenter = ToVector(volume.Vec3("center"));
    CheckNear(volume, "center", t.volumeCenter);
    // Read as a list of exactly three numbers, so each side gets limits of its own: zero and
    // negative sides are refused.
    std::vector<float> size = volume.FloatList("size", 0.01f, 10, 3, 3);
    t.volumeSize = {size[0], size[1], size[2]};
    t.burstDuration = figure.Float("burstDuration", 0.01f, 10);
    t.confettiDuration = figure.Float("confettiDuration", 0.01f, 30);
    data::Reader box = figure.Object("colorBox");
    t.colorBoxPosition = ToVector(box.Vec3("position"));
    CheckNear(box, "position", t.colorBoxPosition);
    t.colorBoxSize = box.Float("size", 0.01f, 10);

    data::Reader camera = root.Object("camera");
    t.camSpeedFactor = camera.Float("camSpeedFactor", 0, 10);
    // At least one background colour is required.
    for (data::Rgba c : camera.ColorList("colors", 1)) t.backgroundColors.push_back(ToColor(c));

    data::Reader gifts = root.Object("gifts");
    // The three gift frequencies are read independently, with no check on their sum.
    t.keyGiftFrequency = gifts.Probability("keyGiftFrequency");
    t.coinGiftFrequency = gifts.Probability("coinGiftFrequency");
    t.diamondGiftFrequency = gifts.Probability("diamondGiftFrequency");
    root.Finish();
    return t;
}

PlayerTuning LoadPlayerTuning() {
    return ReadPlayerTuning(data::Document::Load(data::Path("player.json")));
}

}  // namespace scene
