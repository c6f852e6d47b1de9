#include "engine/World.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/Animation.h"
#include "engine/Input.h"
#include "engine/ProgramStatic.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Time.h"

namespace engine {

namespace {
World* current = nullptr;
// Holes in the update lists are closed up once they are this many and a quarter of the list.
constexpr size_t MIN_HOLES_TO_CLOSE = 32;
// The wake time of a component that is not asleep: before every game time.
constexpr double NOT_SLEEPING = -std::numeric_limits<double>::infinity();
// The wake time of a removed component's hole: after every game time (it never runs).
constexpr double NEVER = std::numeric_limits<double>::infinity();

// The component an update-list entry stands for (null for a removed one's hole).
Component* ListedComponent(Component* c) {
    return c;
}
template <class Entry>
Component* ListedComponent(const Entry& entry) {
    return entry.component;
}
// Generations are unique across the whole process, so a handle from an earlier World never
// matches an object of a later one.
uint32_t nextGeneration = 0;
}  // namespace

namespace detail {
bool HandleAlive(Handle h) {
    return current && current->IsAlive(h);
}
Handle HandleOf(const GameObject* go) {
    return go->handle();
}
Handle HandleOf(const Component* c) {
    return c->gameObject().handle();
}
Scheduler& CurrentScheduler() {
    return current->scheduler();
}
}  // namespace detail

GameObject* CloneMap::Map(GameObject* original) const {
    for (auto& [src, dst] : pairs)
        if (src == original) return dst;
    return original;
}

World::World(uint64_t seed) {
    if (current) throw std::logic_error("only one World may exist at a time");
    current = this;
    Program::Restart();
    Time::Reset();
    Input::Reset();
    Random::InitState(seed);
}

World::~World() {
    // Remove everything the way a scene unload does, so OnDisable/OnDestroy run.
    UnregisterRoots(true);
    graveyard_.clear();
    spares_.clear();
    objects_.clear();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("no World exists");
    return *current;
}
bool World::Exists() {
    return current != nullptr;
}

// ---- creation ----------------------------------------------------------------------------

std::unique_ptr<GameObject> World::TakeObject(const std::string& name, const GameObject* origin) {
    if (!origin) return std::make_unique<GameObject>(name, false);
    SparePool& pool = spares_[origin];
    if (pool.objects.empty()) {
        ++pool.made;
        return std::make_unique<GameObject>(name, false);
    }
    std::unique_ptr<GameObject> owned = std::move(pool.objects.back());
    pool.objects.pop_back();
    // A fresh object in the old storage: every field as a new object has it, while the lists and
    // the name keep their capacity.
    GameObject* go = owned.get();
    std::vector<std::unique_ptr<Component>> components = std::move(go->components_);
    std::vector<Transform*> children = std::move(go->transform_.children_);
    std::string keptName = std::move(go->name);
    std::destroy_at(go);
    std::construct_at(go, std::move(keptName), false);
    go->components_ = std::move(components);
    go->transform_.children_ = std::move(children);
    go->name.assign(name);
    return owned;
}

void World::ReleaseObject(std::unique_ptr<GameObject> object) {
    if (!object->origin_ || dropSpares_) {
        // Freed, not kept: its part's pool has one storage less.
        if (auto it = spares_.find(object->origin_); it != spares_.end() && it->second.made > 0)
            --it->second.made;
        object->components_.clear();  // components end now, as when the object is freed
        return;
    }
    Park(std::move(object));
}

void World::Park(std::unique_ptr<GameObject> object) {
    const GameObject* origin = object->origin_;
    // Components that can be assigned stay, to be assigned the template's settings by the next
    // copy (their lists keep their capacity); the others end now.
    for (auto& c : object->components_)
        if (!c->reuseFn_) c.reset();
    object->transform_.children_.clear();
    object->transform_.parent_ = nullptr;
    spares_[origin].objects.push_back(std::move(object));
}

void World::Reserve(const GameObject& original, size_t copies, size_t extraChildren) {
    if (!original.isTemplate_) return;
    ReserveRoom(original, copies);
    ReserveParts(original, copies, extraChildren);
}

void World::ReserveRoom(const GameObject& original, size_t copies) {
    if (!original.isTemplate_) return;
    SparePool& root = spares_[&original];
    // Live copies and spares have their entries or room already.
    const size_t roomFor = std::max(root.made, root.room);
    if (copies > roomFor) ReserveLists(original, copies - roomFor);
    root.room = std::max(root.room, copies);
}

void World::ReserveParts(const GameObject& part, size_t copies, size_t extraChildren) {
    SparePool& pool = spares_[&part];
    pool.objects.reserve(copies);
    while (pool.made < copies) MakeSpare(part, pool, extraChildren);
    for (Transform* child : part.transform_.children_) ReserveParts(child->gameObject(), copies, 0);
}

void World::MakeSpare(const GameObject& part, SparePool& pool, size_t extraChildren) {
    auto spare = std::make_unique<GameObject>(part.name, false);
    spare->origin_ = &part;
    spare->components_.reserve(part.components_.size() + 1);  // and one a run adds (a pulled cube's volume)
    for (const auto& c : part.components_) spare->components_.push_back(c->cloneFn_(*c));
    spare->transform_.children_.reserve(part.transform_.children_.size() + extraChildren);
    ++pool.made;
    // Parked as a removed copy is: what cannot be assigned goes back to the recycled memory,
    // where the next copy's component of that size finds it.
    Park(std::move(spare));
}

void World::ReserveLists(const GameObject& part, size_t copies) {
    if (copies == 0) return;
    size_t objects = 0, updaters = 0, lateUpdaters = 0, colliders = 0, renderers = 0, particles = 0;
    std::vector<const GameObject*> stack{&part};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        ++objects;
        tags_.Reserve(go->tag_, copies);
        for (const auto& c : go->components_) {
            updaters += c->wantsUpdate_;
            lateUpdaters += c->wantsLateUpdate_;
            colliders += c->kind() == Component::Kind::BoxCollider;
            renderers += dynamic_cast<const MeshRenderer*>(c.get()) != nullptr;
            particles += dynamic_cast<const ParticleSystem*>(c.get()) != nullptr;
        }
        for (Transform* child : go->transform_.children_) stack.push_back(&child->gameObject());
    }
    // Reservations add up: several templates may share a list.
    auto grow = [](auto& list, size_t more) { list.reserve(list.capacity() + more); };
    // Removed entries of the update lists wait for a batch to close them: room for those too.
    auto withHoles = [](size_t n) { return n + n / 3 + 32; };
    grow(objects_, objects * copies);
    grow(slots_, objects * copies);
    freeSlots_.reserve(slots_.capacity());
    grow(graveyard_, objects * copies);
    // A removal walks its subtree in these; no frame removes more than the graveyard holds.
    subtreeScratch_.reserve(graveyard_.capacity());
    stackScratch_.reserve(graveyard_.capacity());
    grow(pendingDestroy_, copies);
    grow(delayed_, copies);
    grow(pendingStart_, withHoles(updaters * copies));
    grow(updaters_, withHoles(updaters * copies));
    updateBlockWake_.reserve(updaters_.capacity() / UPDATE_BLOCK + 1);
    grow(lateUpdaters_, withHoles(lateUpdaters * copies));
    physics_.Reserve(colliders * copies);
    EnabledSet<MeshRenderer>::Reserve(renderers * copies);
    EnabledSet<ParticleSystem>::Reserve(particles * copies);
}

GameObject& World::NewObject(std::string name, bool isTemplate, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name), isTemplate);
    return Register(std::move(owned), parent);
}

GameObject& World::Register(std::unique_ptr<GameObject> owned, Transform* parent) {
    GameObject* go = owned.get();
    bool isTemplate = go->isTemplate_;
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index] = {go, ++nextGeneration};
    go->handle_ = {index, slots_[index].generation};
    go->storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        go->isTemplate_ = isTemplate || parent->gameObject().isTemplate();
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->activeInHierarchy_ = go->activeSelf_ && parent->gameObject().activeInHierarchy_;
    }
    if (!go->isTemplate_) tags_.Add(go);
    return *go;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), false, parent);
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
    return NewObject(std::move(name), true, parent);
}

void World::TagChanging(GameObject* go, TagId newTag) {
    tags_.Remove(go);
    go->tag_ = newTag;
    tags_.Add(go);
}

void World::OnComponentAdded(Component* c) {
    if (c->wantsUpdate_) {
        c->updateSlot_ = static_cast<int32_t>(updaters_.size());
        updaters_.push_back({c, NOT_SLEEPING});
        if (updateBlockWake_.size() * UPDATE_BLOCK < updaters_.size())
            updateBlockWake_.push_back(NOT_SLEEPING);
        SetWake(updaters_.size() - 1, NOT_SLEEPING);
    }
    if (c->wantsLateUpdate_) {
        c->lateUpdateSlot_ = static_cast<int32_t>(lateUpdaters_.size());
        lateUpdaters_.push_back(c);
    }
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
    } else if (c->owner_->activeInHierarchy_) {
        Activate(c);
    }
}

void World::Activate(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_) return;
    }
    RefreshEnabled(c);
    if (!c->started_) pendingStart_.push_back(c);
}

void World::RefreshEnabled(Component* c) {
    bool want = c->enabled_ && c->awoken_ && !c->destroyed_ && c->owner_->activeInHierarchy_;
    if (want && !c->onEnableCalled_) {
        c->onEnableCalled_ = true;
        // Switched on again, it is awake: what it slept for may have changed meanwhile.
        if (c->updateSlot_ >= 0) SetWake(static_cast<size_t>(c->updateSlot_), NOT_SLEEPING);
        c->OnEnable();
        if (!c->started_) pendingStart_.push_back(c);
    } else if (!want && c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
}

void World::SleepUpdate(const Component& c, double until) {
    if (c.updateSlot_ >= 0) SetWake(static_cast<size_t>(c.updateSlot_), until);
}

void World::DropUpdates(Component& c) {
    if (c.updateSlot_ < 0) return;
    updaters_[static_cast<size_t>(c.updateSlot_)] = {nullptr, NEVER};
    c.updateSlot_ = -1;
    ++updaterHoles_;
    listsDirty_ = true;
}

void World::SetWake(size_t slot, double at) {
    updaters_[slot].wakeAt = at;
    double& block = updateBlockWake_[slot / UPDATE_BLOCK];
    if (at < block) block = at;
}

void World::RebuildUpdateBlocks() {
    updateBlockWake_.assign((updaters_.size() + UPDATE_BLOCK - 1) / UPDATE_BLOCK, NEVER);
    for (size_t i = 0; i < updaters_.size(); ++i)
        updateBlockWake_[i / UPDATE_BLOCK] =
            std::min(updateBlockWake_[i / UPDATE_BLOCK], updaters_[i].wakeAt);
}

void World::RunUpdates() {
    // A block of the list whose every component sleeps past now is passed over whole. The list
    // and the blocks are read afresh each time: an Update may add components (and so move them)
    // or wake and put to sleep others; whatever it does lowers a block's time, never raises it.
    const double now = Time::timeAsDouble;
    const size_t n = updaters_.size();
    for (size_t b = 0, blocks = (n + UPDATE_BLOCK - 1) / UPDATE_BLOCK; b < blocks; ++b) {
        if (now < updateBlockWake_[b]) continue;
        updateBlockWake_[b] = NEVER;  // worked out anew from what its components ask for now
        const size_t first = b * UPDATE_BLOCK, end = std::min(n, first + UPDATE_BLOCK);
        for (size_t i = first; i < end; ++i) {
            if (!(now < updaters_[i].wakeAt)) {
                Component* c = updaters_[i].component;
                if (c && c->started_ && c->onEnableCalled_) c->Update();
            }
            updateBlockWake_[b] = std::min(updateBlockWake_[b], updaters_[i].wakeAt);
        }
        // Components added to this block during the frame run from the next one.
        for (size_t i = end, last = std::min(updaters_.size(), first + UPDATE_BLOCK); i < last; ++i)
            updateBlockWake_[b] = std::min(updateBlockWake_[b], updaters_[i].wakeAt);
    }
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Every object of the group exists now: wake them in creation order.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c->destroyed_ && c->owner_->activeInHierarchy_) Activate(c);
    }
    pendingAwake_.clear();
}

GameObject& World::CloneTree(const GameObject& src, Transform* parent, CloneMap& map) {
    const GameObject* origin = src.isTemplate_ ? &src : nullptr;
    GameObject& dst = Register(TakeObject(src.name, origin), nullptr);
    dst.origin_ = origin;
    if (src.tag_ != Tags::UNTAGGED) TagChanging(&dst, src.tag_);
    dst.activeSelf_ = src.activeSelf_;
    dst.transform_.localPosition_ = src.transform_.localPosition_;
    dst.transform_.localRotation_ = src.transform_.localRotation_;
    dst.transform_.localScale_ = src.transform_.localScale_;
    if (parent) {
        dst.transform_.parent_ = parent;
        parent->children_.push_back(&dst.transform_);
    }
    dst.activeInHierarchy_ = dst.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    map.pairs.emplace_back(&src, &dst);
    CopyComponents(src, dst);
    for (Transform* child : src.transform_.children_) CloneTree(child->gameObject(), &dst.transform_, map);
    return dst;
}

void World::CopyComponents(const GameObject& src, GameObject& dst) {
    // dst holds the components a removed copy of the same template part kept (or none): each
    // one of the right type is assigned the template's settings in place, the rest are made anew.
    auto& list = dst.components_;
    const size_t kept = list.size();
    for (size_t i = 0; i < src.components_.size(); ++i) {
        const Component& original = *src.components_[i];
        if (i < kept && list[i] && original.reuseFn_ && list[i]->cloneFn_ == original.cloneFn_) {
            original.reuseFn_(*list[i], original);
        } else if (i < kept) {
            list[i] = original.cloneFn_(original);
        } else {
            list.push_back(original.cloneFn_(original));
        }
        dst.Adopt(list[i].get());
    }
    list.resize(src.components_.size());
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    // The outer build keeps the copy asleep until it stands where it was asked to.
    BuildScope scope(*this);
    GameObject& copy = Instantiate(original, parent);
    copy.transform_.SetPosition(position);
    copy.transform_.SetRotation(rotation);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    GameObject* copy;
    {
        BuildScope scope(*this);
        // The map of this copy, reused from earlier copies (a deque keeps it in place when a
        // copy made from OnCloned takes the next one).
        if (cloneMaps_.size() <= cloneDepth_) cloneMaps_.emplace_back();
        CloneMap& map = cloneMaps_[cloneDepth_];
        map.pairs.clear();
        ++cloneDepth_;
        struct Depth {
            size_t& depth;
            ~Depth() { --depth; }
        } depth{cloneDepth_};
        copy = &CloneTree(original, parent, map);
        for (size_t i = 0; i < map.pairs.size(); ++i)
            for (auto& c : map.pairs[i].second->components_) c->OnCloned(map);
    }
    return *copy;
}

// ---- activity ----------------------------------------------------------------------------

void World::SetHierarchyActive(GameObject* go, bool parentActive) {
    bool now = go->activeSelf_ && parentActive;
    if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (now) {
                if (buildDepth_ > 0 && !c->awoken_) continue;  // woken when the build ends
                Activate(c);
            } else {
                RefreshEnabled(c);
                scheduler_.StopAll(c);
            }
        }
    }
    for (size_t i = 0; i < go->transform_.children_.size(); ++i)
        SetHierarchyActive(&go->transform_.children_[i]->gameObject(), now);
}

void World::OnActiveChanged(GameObject* root) {
    Transform* p = root->transform_.parent_;
    SetHierarchyActive(root, !p || p->gameObject().activeInHierarchy_);
}

uint64_t World::StateHash() const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (auto& o : objects_) {
        if (o->isTemplate_ || o->destroyed_) continue;
        mix(o->name.data(), o->name.size());
        // The tag's text, not its number: numbers follow the order tags were first used in the process.
        const std::string& tag = Tags::Name(o->tag_);
        mix(tag.data(), tag.size());
        mix("", 1);  // ends the tag, so name and tag cannot run into each other
        mix(&o->activeSelf_, sizeof o->activeSelf_);
        Vector3 p = o->transform_.position();
        Quaternion q = o->transform_.rotation();
        float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        mix(v, sizeof v);
    }
    int64_t frame = Time::frameCount;
    mix(&frame, sizeof frame);
    return h;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->isTemplate_ && !o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

// ---- removal -----------------------------------------------------------------------------

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0) {
        delayed_.push_back({object->handle_, Time::timeAsDouble + delay});
        return;
    }
    if (object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingDestroy_.push_back(object->handle_);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    Unregister(object);  // freed at the end of the frame: the caller may be inside the object
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform_.SetParent(nullptr, true);
    object->dontDestroyOnLoad_ = true;
}

void World::Unregister(GameObject* root) {
    // Collect the subtree first: callbacks below may change the hierarchy. The lists are shared
    // members: a nested removal (from OnDestroy, say) works past this call's part and trims it.
    const size_t base = subtreeScratch_.size();
    const size_t stackBase = stackScratch_.size();
    stackScratch_.push_back(&root->transform_);
    while (stackScratch_.size() > stackBase) {
        Transform* t = stackScratch_.back();
        stackScratch_.pop_back();
        GameObject* go = &t->gameObject();
        if (go->destroyed_) continue;
        subtreeScratch_.push_back(go);
        for (Transform* c : t->children_) stackScratch_.push_back(c);
    }
    const size_t end = subtreeScratch_.size();
    for (size_t k = base; k < end; ++k) subtreeScratch_[k]->destroyed_ = true;
    // OnDisable, then OnDestroy, for the whole subtree (parents before children).
    for (size_t k = base; k < end; ++k) {
        GameObject* go = subtreeScratch_[k];
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            scheduler_.StopAll(c);
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (size_t k = base; k < end; ++k) {
        GameObject* go = subtreeScratch_[k];
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            bool awoken = c->awoken_;
            c->destroyed_ = true;
            scheduler_.StopAll(c);
            if (awoken) c->OnDestroy();
        }
    }
    if (Transform* p = root->transform_.parent_) {
        std::erase(p->children_, &root->transform_);
        root->transform_.parent_ = nullptr;
    }
    for (size_t k = base; k < end; ++k) UnregisterOne(subtreeScratch_[k]);
    subtreeScratch_.resize(base);
}

void World::UnregisterRoots(bool survivorsToo) {
    // Collect first: removal reorders objects_, and callbacks may remove more roots.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->destroyed_ && (survivorsToo || !o->dontDestroyOnLoad_))
            roots.push_back(o.get());
    for (GameObject* r : roots)
        if (!r->destroyed_) Unregister(r);
}

void World::UnregisterOne(GameObject* go) {
    for (auto& c : go->components_) {
        Component* comp = c.get();
        if (comp->kind() == Component::Kind::BoxCollider) physics_.Remove(static_cast<BoxCollider*>(comp));
        DropUpdates(*comp);
        if (comp->lateUpdateSlot_ >= 0) {
            lateUpdaters_[static_cast<size_t>(comp->lateUpdateSlot_)] = nullptr;
            ++lateUpdaterHoles_;
        }
        comp->lateUpdateSlot_ = -1;
    }
    listsDirty_ = true;
    if (!go->isTemplate_) tags_.Remove(go);
    Slot& s = slots_[go->handle_.index];
    s.object = nullptr;
    freeSlots_.push_back(go->handle_.index);
    // Move the object to the graveyard; it is freed when nothing can be using it.
    size_t at = go->storeIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[at]);
    if (at != objects_.size() - 1) {
        objects_[at] = std::move(objects_.back());
        objects_[at]->storeIndex_ = at;
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
}

void World::RunRemovals() {
    double now = Time::timeAsDouble;
    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= now + 1e-9) {
            Handle h = delayed_[i].handle;
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
            if (IsAlive(h)) Destroy(slots_[h.index].object);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Handle h = pendingDestroy_[i];
        if (IsAlive(h)) Unregister(slots_[h.index].object);
    }
    pendingDestroy_.clear();
}

void World::CompactLists() {
    if (!listsDirty_) return;
    // The frame skips the holes removed components leave in the update lists: they are closed
    // up in batches, so a frame that removes a few objects does not walk every component.
    auto compact = [](auto& list, int32_t Component::*slot, size_t& holes) {
        if (holes < MIN_HOLES_TO_CLOSE || holes * 4 < list.size()) return false;
        holes = 0;
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (Component* c = ListedComponent(list[r])) {
                list[w] = list[r];
                c->*slot = static_cast<int32_t>(w);
                ++w;
            }
        list.resize(w);
        return true;
    };
    if (compact(updaters_, &Component::updateSlot_, updaterHoles_)) RebuildUpdateBlocks();
    compact(lateUpdaters_, &Component::lateUpdateSlot_, lateUpdaterHoles_);
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    listsDirty_ = false;
}

void World::FlushGraveyard() {
    CompactLists();
    for (auto& object : graveyard_) ReleaseObject(std::move(object));
    graveyard_.clear();
    dropSpares_ = false;
}

// ---- scenes ------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
    requestedScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) throw std::runtime_error("no scene named " + name);
    SceneBuilder builder = it->second;
    // The templates go with the scene, and so do the spares of their copies: those parked
    // before now at once, those removed in this frame when they are released.
    spares_.clear();
    dropSpares_ = true;
    UnregisterRoots(false);
    delayed_.clear();
    operations_.Clear();
    activeScene_ = name;
    ++sceneLoads_;
    {
        BuildScope scope(*this);
        builder(*this);
    }
}

Material& World::GetMaterial(const std::string& name) {
    auto& m = materials_[name];
    if (!m) m = std::make_unique<Material>(name);
    return *m;
}

Material* World::FindMaterial(const std::string& name) {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

// ---- the frame ---------------------------------------------------------------------------

void World::RunStarts() {
    // A component not enabled yet is dropped: it is listed again when it is enabled and starts
    // in that frame. Keeping it would walk every parked, disabled component in every frame.
    for (size_t r = 0; r < pendingStart_.size(); ++r) {
        Component* c = pendingStart_[r];
        if (c->destroyed_ || c->started_ || !c->onEnableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::Step(float dt) {
    Time::Advance(dt);
    Input::BeginFrame();
    scheduler_.BeginFrame(Time::frameCount, Time::timeAsDouble);

    RunStarts();
    physics_.UpdateContacts();
    RunUpdates();
    scheduler_.ResumeFrameAndTimeWaits(Time::frameCount, Time::timeAsDouble);
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->onEnableCalled_) c->LateUpdate();
    }
    scheduler_.ResumeEndOfFrame(Time::frameCount);
    RunRemovals();
    if (!requestedScene_.empty()) {
        std::string name = std::move(requestedScene_);
        requestedScene_.clear();
        LoadSceneNow(name);
    }
    Input::EndFrame();
    FlushGraveyard();
}

void World::SendApplicationPause(bool paused) {
    std::vector<Component*> all;
    for (auto& o : objects_)
        if (!o->isTemplate_ && !o->destroyed_)
            for (auto& c : o->components_)
                if (c->onEnableCalled_) all.push_back(c.get());
    for (Component* c : all)
        if (!c->destroyed_) c->OnApplicationPause(paused);
}

}  // namespace engine
