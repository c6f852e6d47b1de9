/*
 * Reads savenotice.json into the notice's look and the wait between save attempts, which is
 * limited to 0.1 to 600 seconds.
 */
#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

SaveNoticeTuning LoadSaveNoticeTuning() {
    data::Document doc = data::Document::Load(data::Path("savenotice.json"));
    data::Reader root = doc.Root();
    SaveNoticeTuning t;
    t.notice = ReadUiElement(root.Object("notice"));
    t.retrySeconds = root.Float("retrySeconds", 0.1f, 600);
    root.Finish();
    return t;
}

}  // namespace scene
