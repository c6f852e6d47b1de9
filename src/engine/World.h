#pragma once
// The running game: every scene object, the frame loop, scene loading, removal, the tag index,
// physics, routines and assets. One World exists at a time; creating one starts a fresh program
// (program-lifetime statics, clock, input and the random generator are reset).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Operations.h"
#include "engine/Physics.h"
#include "engine/Scheduler.h"
#include "engine/TagIndex.h"

namespace engine {

class Material;

// Maps template objects to their copies while a copy is made.
struct CloneMap {
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // The copy of an object of the template, or the object itself when it is outside the template.
    GameObject* Map(GameObject* original) const;
    template <typename T>
    T* MapComponent(T* original) const;
};

class World {
public:
    explicit World(uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // ---- objects ----
    // A new active scene object (its components wake as they are added, or when a build ends).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A new template object: never runs, only copied. Children of a template are template parts.
    GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
    // Copies an object tree into the scene at a world position and rotation.
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Copies keeping the original's local placement under the given parent.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Makes room for `copies` copies of a template to exist at once without asking the heap: the
    // storage of every part (the object, its components, its lists) is made now and kept as a
    // spare, and the world's own lists (objects, handles, tags, updates, colliders, renderers)
    // grow to hold them. `extraChildren`: children the copies' roots are given beyond the
    // template's own. Only what is missing is made; more copies than reserved still work.
    void Reserve(const GameObject& original, size_t copies, size_t extraChildren = 0);
    // Only the world's lists: room for `copies` copies of a template at once, their storage made
    // when first needed. For copies that can but hardly ever exist at once: list room is cheap,
    // spare objects never used spread the live ones over more memory.
    void ReserveRoom(const GameObject& original, size_t copies);
    // Removes at the end of this frame, or `delay` seconds later.
    void Destroy(GameObject* object, float delay = 0);
    // Removes now: handles read null at once; memory is released at the end of the frame.
    void DestroyImmediate(GameObject* object);
    // Keeps a root object (and its subtree) through scene loads.
    void DontDestroyOnLoad(GameObject* object);
    size_t ObjectCount() const { return objects_.size(); }
    // First active object with this name (walks the scene; not for per-frame use).
    GameObject* Find(std::string_view name) const;

    // A digest of every scene object's name, tag, active flag and world placement: two runs with
    // the same inputs give the same value.
    uint64_t StateHash() const;

    // ---- tags ----
    GameObject* FindWithTag(std::string_view tag) const { return tags_.First(Tags::Id(tag)); }
    // By a tag's id: for the lookups made every frame (an id looked up once is valid all along).
    GameObject* FindWithTag(TagId tag) const { return tags_.First(tag); }
    int CountWithTag(TagId tag) const { return tags_.CountActive(tag); }
    int CountWithTag(std::string_view tag) const { return tags_.CountActive(Tags::Id(tag)); }
    void FindGameObjectsWithTag(TagId tag, std::vector<GameObject*>& out) const {
        tags_.CollectActive(tag, out);
    }
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
        tags_.CollectActive(Tags::Id(tag), out);
    }

    // ---- scenes ----
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Reloads or switches the scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Loads at once (program start, tests).
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    int sceneLoadCount() const { return sceneLoads_; }

    // Groups creation so that Awake/OnEnable run after the whole group is assembled.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
        ~BuildScope() { w_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };

    // ---- the frame ----
    // One frame of dt seconds, in the order documented in Component.h.
    void Step(float dt);
    // The application went to the background (true) or came back (false).
    void SendApplicationPause(bool paused);

    Physics& physics() { return physics_; }
    Scheduler& scheduler() { return scheduler_; }
    Operations& operations() { return operations_; }
    // Shared materials by name; they live as long as the program (recolouring one is kept).
    Material& GetMaterial(const std::string& name);
    Material* FindMaterial(const std::string& name);

    // Engine internals used by GameObject and Component.
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* root);
    void RefreshEnabled(Component* c);
    // Skips the component's Update before game time `until` (see Component::SleepUntil).
    void SleepUpdate(const Component& c, double until);
    // Takes the component out of the frame's Update calls for good (see Component::StopUpdates).
    void DropUpdates(Component& c);
    void TagChanging(GameObject* go, TagId newTag);
    bool IsAlive(Handle h) const {
        return h.index != 0 && h.index < slots_.size() && slots_[h.index].generation == h.generation &&
               slots_[h.index].object != nullptr;
    }

private:
    struct Slot {
        GameObject* object = nullptr;
        uint32_t generation = 0;
    };
    struct Delayed {
        Handle handle;
        double due;
    };

    GameObject& NewObject(std::string name, bool isTemplate, Transform* parent);
    // A removed copy of the same template part, reset to a fresh object, or a new one.
    std::unique_ptr<GameObject> TakeObject(const std::string& name, const GameObject* origin);
    // Released memory of removed objects: copies of templates keep their storage for the next copy.
    void ReleaseObject(std::unique_ptr<GameObject> object);
    // Keeps a copy's storage as a spare of its template part.
    void Park(std::unique_ptr<GameObject> object);
    GameObject& Register(std::unique_ptr<GameObject> owned, Transform* parent);
    GameObject& CloneTree(const GameObject& src, Transform* parent, CloneMap& map);
    void CopyComponents(const GameObject& src, GameObject& dst);
    void Activate(Component* c);
    void EndBuild();
    void Unregister(GameObject* root);
    // Removes every root object; those kept through loads only when survivorsToo.
    void UnregisterRoots(bool survivorsToo);
    void UnregisterOne(GameObject* go);
    void RunStarts();
    void RunRemovals();
    void CompactLists();
    void FlushGraveyard();
    void SetHierarchyActive(GameObject* go, bool parentActive);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    // Removed copies by the template part they were copied from, ready to be copied into again.
    struct SparePool {
        std::vector<std::unique_ptr<GameObject>> objects;
        size_t made = 0;  // storage ever made for this part: live copies and spares
        size_t room = 0;  // copies the world's lists were last given room for
    };
    std::unordered_map<const GameObject*, SparePool> spares_;
    // Spares of every part of a template up to `copies` made in all.
    void ReserveParts(const GameObject& part, size_t copies, size_t extraChildren);
    // One more spare of a template part, made as a new copy would be and released at once.
    void MakeSpare(const GameObject& part, SparePool& pool, size_t extraChildren);
    // Room in the world's lists for `copies` more copies of the part's subtree.
    void ReserveLists(const GameObject& part, size_t copies);
    bool dropSpares_ = false;  // a scene load in this frame removed the templates: removed copies are freed
    std::deque<CloneMap> cloneMaps_;  // one per Instantiate in progress (a copy may copy)
    size_t cloneDepth_ = 0;
    std::vector<GameObject*> subtreeScratch_;  // Unregister's lists, shared by nested calls
    std::vector<Transform*> stackScratch_;
    std::vector<Slot> slots_{Slot{}};
    std::vector<uint32_t> freeSlots_;
    // A component's place in the frame's Update calls, with the game time before which it sleeps:
    // the frame reads only this list for a sleeping component, never the component itself.
    struct Updater {
        Component* component = nullptr;
        double wakeAt = 0;
    };
    std::vector<Updater> updaters_;
    // For each block of UPDATE_BLOCK entries of updaters_, a time no entry of it wakes before.
    static constexpr size_t UPDATE_BLOCK = 64;
    std::vector<double> updateBlockWake_;
    void SetWake(size_t slot, double at);
    void RebuildUpdateBlocks();
    void RunUpdates();
    std::vector<Component*> lateUpdaters_, pendingStart_, pendingAwake_;
    std::vector<Handle> pendingDestroy_;
    std::vector<Delayed> delayed_;
    bool listsDirty_ = false;
    size_t updaterHoles_ = 0, lateUpdaterHoles_ = 0;  // removed entries left in the update lists
    int buildDepth_ = 0;

    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string requestedScene_;
    int sceneLoads_ = 0;

    std::map<std::string, std::unique_ptr<Material>> materials_;
    Physics physics_;
    Scheduler scheduler_;
    TagIndex tags_;
    Operations operations_;
};

template <typename T>
T* CloneMap::MapComponent(T* original) const {
    if (!original) return nullptr;
    GameObject* mapped = Map(&original->gameObject());
    if (mapped == &original->gameObject()) return original;
    auto& src = original->gameObject().components();
    auto& dst = mapped->components();
    for (size_t i = 0; i < src.size() && i < dst.size(); ++i)
        if (src[i].get() == original) return static_cast<T*>(dst[i].get());
    return nullptr;
}

// Shorthands for the current world, as the game's code uses them.
inline GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject* object, float delay = 0) {
    World::Current().Destroy(object, delay);
}
inline void DestroyImmediate(GameObject* object) {
    World::Current().DestroyImmediate(object);
}

}  // namespace engine
