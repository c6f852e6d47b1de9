/*
 * Keeps one list of objects per tag id, each object remembering its position in tagSlot_. Removal
 * uses that position to leave a null, which the lookups skip, and CloseHoles later packs the list
 * and renumbers the slots without changing its order.
 */
#include "engine/TagIndex.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

namespace {
// Holes are closed up once they are this many and half the list.
constexpr size_t MIN_HOLES_TO_CLOSE = 32;
}  // namespace

void TagIndex::Add(GameObject* go) {
    TagId t = go->tagId();
    if (t == Tags::UNTAGGED) return;  // nothing looks untagged objects up
    if (t >= lists_.size()) lists_.resize(t + 1);
    List& l = lists_[t];
    go->tagSlot_ = static_cast<uint32_t>(l.items.size());
    l.items.push_back(go);
}

void TagIndex::Reserve(TagId tag, size_t more) {
    if (tag == Tags::UNTAGGED) return;
    if (tag >= lists_.size()) lists_.resize(tag + 1);
    std::vector<GameObject*>& items = lists_[tag].items;
    // Up to half a list can be holes before they are closed up; reservations add up.
    items.reserve(std::max(items.capacity(), 2 * items.size() + MIN_HOLES_TO_CLOSE) + 2 * more);
}

// Finds the list by the object's present tag, so it must run before that tag changes.
void TagIndex::Remove(GameObject* go) {
    TagId t = go->tagId();
    if (t == Tags::UNTAGGED || t >= lists_.size()) return;
    List& l = lists_[t];
    // An object not at its recorded slot is left alone, so a second removal does not count a hole
    // twice.
    if (go->tagSlot_ >= l.items.size() || l.items[go->tagSlot_] != go) return;
    l.items[go->tagSlot_] = nullptr;
    ++l.holes;
    // 32 holes in 64 entries are closed at once; in 100 entries they wait until there are 50.
    if (l.holes >= MIN_HOLES_TO_CLOSE && l.holes * 2 >= l.items.size()) CloseHoles(l);
}

void TagIndex::CloseHoles(List& l) {
    size_t w = 0;
    for (GameObject* go : l.items)
        if (go) {
            go->tagSlot_ = static_cast<uint32_t>(w);
            l.items[w++] = go;
        }
    l.items.resize(w);
    l.holes = 0;
}

int TagIndex::CountActive(TagId tag) const {
    if (tag >= lists_.size()) return 0;
    int n = 0;
    for (GameObject* go : lists_[tag].items) n += go && go->activeInHierarchy();
    return n;
}

GameObject* TagIndex::First(TagId tag) const {
    if (tag >= lists_.size()) return nullptr;
    for (GameObject* go : lists_[tag].items)
        if (go && go->activeInHierarchy()) return go;
    return nullptr;
}

void TagIndex::CollectActive(TagId tag, std::vector<GameObject*>& out) const {
    out.clear();
    if (tag >= lists_.size()) return;
    for (GameObject* go : lists_[tag].items)
        if (go && go->activeInHierarchy()) out.push_back(go);
}

}  // namespace engine
