/*
 * Reads feedback.json into a FeedbackTuning: four interface elements, the praise texts and the
 * power-up names. The elements go through ReadUiElement, shared with other tuning readers, so
 * image and label are optional for each; the praise texts and names are read as non-empty strings.
 */
#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

FeedbackTuning ReadFeedbackTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    FeedbackTuning t;
    t.panel = ReadUiElement(root.Object("panel"));
    t.icon = ReadUiElement(root.Object("icon"));
    t.amount = ReadUiElement(root.Object("amount"));
    t.caption = ReadUiElement(root.Object("caption"));
    data::Reader praise = root.Object("praise");
    t.goodJob = praise.NonEmptyString("goodJob");
    t.thatsNice = praise.NonEmptyString("thatsNice");
    t.perfect = praise.NonEmptyString("perfect");
    data::Reader names = root.Object("powerUps");
    t.boost = names.NonEmptyString("boost");
    t.magnet = names.NonEmptyString("magnet");
    t.shield = names.NonEmptyString("shield");
    root.Finish();
    return t;
}

FeedbackTuning LoadFeedbackTuning() {
    return ReadFeedbackTuning(data::Document::Load(data::Path("feedback.json")));
}

}  // namespace scene
