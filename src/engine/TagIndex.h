#pragma once
// Objects by tag, so that finding or counting the objects of a tag does not walk the scene.
// Untagged objects are not indexed.
#include <vector>

#include "engine/Tags.h"

namespace engine {

class GameObject;

class TagIndex {
public:
    void Add(GameObject* go);
    void Remove(GameObject* go);
    // Objects of the tag that are active in the hierarchy.
    int CountActive(TagId tag) const;
    GameObject* First(TagId tag) const;
    void CollectActive(TagId tag, std::vector<GameObject*>& out) const;
    void Clear() { lists_.clear(); }

private:
    std::vector<std::vector<GameObject*>> lists_;
};

}  // namespace engine
