/*
 * Reads column.json into a ColumnTuning: the trunk's look, the coin row and one template per item
 * tag. LoadColumnTuning only finds and loads the file; ReadColumnTuning does the work on a
 * Document it is handed. Numbers pass the reader together with their limits, and ToColor and
 * ToVector turn data colours and vectors into the types the tuning holds. ReadMotion serves both
 * the coin row and the items.
 */
#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

// "motion": which of spinning, bobbing and the magnet's pull the item has; none without it.
ItemMotionTuning ReadMotion(const data::Reader& r) {
    ItemMotionTuning m;
    if (!r.Has("motion")) return m;
    data::Reader motion = r.Object("motion");
    m.bounce = motion.Bool("bounce", false);
    m.rotate = motion.Bool("rotate", false);
    m.magnet = motion.Bool("magnet", false);
    return m;
}

}  // namespace

ColumnTuning ReadColumnTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    ColumnTuning t;
    t.maxNumberOfTrunk = root.Int("maxNumberOfTrunk", 1, 1000);
    data::Reader trunk = root.Object("trunk");
    t.trunkMesh = trunk.NonEmptyString("mesh");
    t.trunkColor = ToColor(trunk.Color("color"));
    t.trunkSize = ToVector(trunk.Vec3("size"));
    data::Reader coins = root.Object("coinRow");
    t.coinsPerRow = coins.Int("coins", 1, 10);
    t.coinSpacing = coins.Float("spacing", 0.05f, 1);
    t.coinSize = coins.Float("size", 0.05f, 1);
    t.coinLookScale = coins.Float("lookScale", 0.05f, 4);
    t.coinColor = ToColor(coins.Color("color"));
    t.coinMotion = ReadMotion(coins);
    // Both limits are the tag count, because the loop below indexes ITEM_TAGS by record number.
    std::vector<data::Reader> items =
        root.Records("items", ColumnTuning::ITEM_TAGS.size(), ColumnTuning::ITEM_TAGS.size());
    for (size_t i = 0; i < items.size(); ++i) {
        ItemTemplateTuning item;
        item.tag = items[i].NonEmptyString("tag");
        // Order matters: record i must carry ITEM_TAGS[i], so an item's place in t.items also
        // tells its tag.
        if (item.tag != ColumnTuning::ITEM_TAGS[i])
            items[i].Fail("tag", std::string("expected ") + ColumnTuning::ITEM_TAGS[i] + " in this place");
        item.mesh = items[i].NonEmptyString("mesh");
        item.color = ToColor(items[i].Color("color"));
        item.size = items[i].Float("size", 0.05f, 2);
        item.motion = ReadMotion(items[i]);
        t.items.push_back(item);
    }
    root.Finish();
    return t;
}

ColumnTuning LoadColumnTuning() {
    return ReadColumnTuning(data::Document::Load(data::Path("column.json")));
}

}  // namespace scene
