#include "engine/TagIndex.h"

#include "engine/GameObject.h"

namespace engine {

void TagIndex::Add(GameObject* go) {
    TagId t = go->tagId();
    if (t == Tags::UNTAGGED) return;  // nothing looks untagged objects up
    if (t >= lists_.size()) lists_.resize(t + 1);
    lists_[t].push_back(go);
}

void TagIndex::Remove(GameObject* go) {
    TagId t = go->tagId();
    if (t == Tags::UNTAGGED || t >= lists_.size()) return;
    auto& l = lists_[t];
    // Keep creation order: the game reads "the first object of a tag".
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == go) {
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

int TagIndex::CountActive(TagId tag) const {
    if (tag >= lists_.size()) return 0;
    int n = 0;
    for (GameObject* go : lists_[tag]) n += go->activeInHierarchy();
    return n;
}

GameObject* TagIndex::First(TagId tag) const {
    if (tag >= lists_.size()) return nullptr;
    for (GameObject* go : lists_[tag])
        if (go->activeInHierarchy()) return go;
    return nullptr;
}

void TagIndex::CollectActive(TagId tag, std::vector<GameObject*>& out) const {
    out.clear();
    if (tag >= lists_.size()) return;
    for (GameObject* go : lists_[tag])
        if (go->activeInHierarchy()) out.push_back(go);
}

}  // namespace engine
