/*
 * Turns ambiance.json into an AmbianceTuning: each theme adds one colour to the start list and one
 * to the end list, then each gift kind fills its small and big amount. LoadAmbianceTuning only
 * supplies the document to ReadAmbianceTuning.
 */
#include <limits>

#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

constexpr int MANY = std::numeric_limits<int>::max();

// A gift kind's small and big amount: [small, big].
void ReadGift(const data::Reader& r, const char* name, int& small, int& big) {
    // The list is asked for with exactly two entries, which is what makes v[0] and v[1] valid.
    std::vector<int> v = r.IntList(name, 0, MANY, 2, 2);
    small = v[0];
    big = v[1];
}

}  // namespace

AmbianceTuning ReadAmbianceTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    AmbianceTuning t;
    std::vector<data::Reader> themes = root.Records("themes", 1);
    for (const data::Reader& theme : themes) {
        // Both lists grow together, so index i means the same theme in each.
        t.theamColorsStart.push_back(ToColor(theme.Color("fog")));
        t.theamColorsEnd.push_back(ToColor(theme.Color("end")));
    }
    data::Reader gifts = root.Object("giftAmounts");
    ReadGift(gifts, "keys", t.smallKeyGift, t.bigKeyGift);
    ReadGift(gifts, "coins", t.smallCoinGift, t.bigCoinGift);
    ReadGift(gifts, "diamonds", t.smallDiamondGift, t.bigDiamondGift);
    root.Finish();
    return t;
}

AmbianceTuning LoadAmbianceTuning() {
    return ReadAmbianceTuning(data::Document::Load(data::Path("ambiance.json")));
}

}  // namespace scene
