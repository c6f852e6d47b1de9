#pragma once
// What is seen, as data: materials with named colour properties, mesh renderers, the camera.
// Headless this is only recorded; the desktop frontend draws it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/LookMotion.h"
#include "engine/Math.h"
#include "engine/Recycler.h"

namespace engine {

// A component's place in an EnabledSet; copying a component never copies its place.
struct EnabledSlot {
    int32_t index = -1;
    uint64_t sequence = 0;  // when it was last switched on (increases over the program)
    EnabledSlot() = default;
    EnabledSlot(const EnabledSlot&) {}
    EnabledSlot& operator=(const EnabledSlot&) { return *this; }
};

// The switched-on components of one kind (enabled, on an active object), for a host that draws
// them. Components join in OnEnable and leave in OnDisable; the order of items() is arbitrary.
template <typename T>
class EnabledSet {
public:
    static const std::vector<T*>& items() { return items_; }
    // Room for `more` switched-on components beyond those now.
    static void Reserve(size_t more) { items_.reserve(items_.capacity() + more); }
    static void Add(T* c, EnabledSlot& slot) {
        if (slot.index >= 0) return;
        slot.index = static_cast<int32_t>(items_.size());
        slot.sequence = ++sequence_;
        items_.push_back(c);
    }
    static void Remove(T* c, EnabledSlot& slot) {
        if (slot.index < 0) return;
        auto at = static_cast<size_t>(slot.index);
        if (at < items_.size() && items_[at] == c) {
            items_[at] = items_.back();
            SlotOf(items_[at]).index = slot.index;
            items_.pop_back();
        }
        slot.index = -1;
    }

private:
    static EnabledSlot& SlotOf(T* c) { return c->enabledSlot_; }
    static inline std::vector<T*> items_;
    static inline uint64_t sequence_ = 0;
};

// A shared material asset. Recolouring it recolours everything drawn with it.
// The property lists live in recycled memory: a renderer's own copy, made and recoloured in the
// middle of a run, takes the storage a removed copy left and asks the heap for nothing.
class Material {
public:
    explicit Material(std::string materialName = {}) : name(std::move(materialName)) {}
    std::string name;

    // Colour property ("_BaseColor", "_FogColor", "_Tint", ...); black when never set.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    bool HasColor(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    const RecycledVector<std::pair<std::string, Color>>& colors() const { return colors_; }
    // Increases on every change, so a renderer can tell when to re-upload.
    uint64_t version() const { return version_; }
    // Takes the other material's properties (and version), keeping this one's name and storage.
    void CopyPropertiesOf(const Material& other);

private:
    RecycledVector<std::pair<std::string, Color>> colors_;
    RecycledVector<std::pair<std::string, float>> floats_;
    uint64_t version_ = 0;
};

// Draws a mesh (by kind: "Cube", "Trunk", "Coin", ...) with a material.
class MeshRenderer : public Component {
public:
    std::string mesh = "Cube";
    Material* sharedMaterial = nullptr;
    // A spin and a bob the window adds when it draws (none unless set).
    LookMotion motion;

    // The material drawn: the renderer's own copy once one was asked for, else the shared one.
    Material* material() { return hasOwn_ ? &own_ : sharedMaterial; }
    const Material* material() const { return hasOwn_ ? &own_ : sharedMaterial; }
    // Gives this renderer its own copy of the shared material's properties (for per-object
    // colours). The copy has no name of its own.
    Material& OwnMaterial();

    void OnEnable() override { EnabledSet<MeshRenderer>::Add(this, enabledSlot_); }
    void OnDisable() override { EnabledSet<MeshRenderer>::Remove(this, enabledSlot_); }
    // When it was last switched on: tells a host a renderer switched off and on again (an object
    // reused) from one that stayed on.
    uint64_t enabledSequence() const { return enabledSlot_.sequence; }

private:
    friend class EnabledSet<MeshRenderer>;
    Material own_;
    bool hasOwn_ = false;
    EnabledSlot enabledSlot_;
};

// The screen the camera projects onto; the host sets its size (headless default 1080x1920).
class Screen {
public:
    static inline int width = 1080;
    static inline int height = 1920;
};

// A perspective camera looking along its object's +z.
class Camera : public Component {
public:
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // World point to screen pixels (x right, y up from the bottom-left corner; z the depth in
    // world units in front of the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The camera of the object tagged "MainCamera", or nullptr.
    static Camera* Main();
};

}  // namespace engine
