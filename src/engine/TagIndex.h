#pragma once
// Objects by tag, so that finding or counting the objects of a tag does not walk the scene.
// Untagged objects are not indexed. Each tag's list keeps creation order (the game reads "the
// first object of a tag"); a removed object leaves a hole, closed up in batches, so removal is
// O(1) however many objects carry the tag.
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
    // Room for `more` objects of the tag beyond those indexed now (and the holes they may leave).
    void Reserve(TagId tag, size_t more);

private:
    struct List {
        std::vector<GameObject*> items;  // in creation order; nullptr where one was removed
        size_t holes = 0;
    };
    static void CloseHoles(List& list);
    std::vector<List> lists_;
};

}  // namespace engine
