/*
 * Keeps material properties as short name-value lists searched in order, gives a renderer its own
 * material on demand, and projects world points to screen pixels. Reading a missing property
 * yields black or 0, while setting it appends an entry.
 */
#include "engine/Rendering.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Color Material::GetColor(std::string_view property) const {
    for (auto& [k, v] : colors_)
        if (k == property) return v;
    return Color::Black();
}

void Material::SetColor(std::string_view property, Color c) {
    // Advances even when the new colour equals the old one.
    ++version_;
    for (auto& [k, v] : colors_)
        if (k == property) {
            v = c;
            return;
        }
    colors_.emplace_back(std::string(property), c);
}

bool Material::HasColor(std::string_view property) const {
    for (auto& [k, v] : colors_)
        if (k == property) return true;
    return false;
}

float Material::GetFloat(std::string_view property) const {
    for (auto& [k, v] : floats_)
        if (k == property) return v;
    return 0;
}

void Material::SetFloat(std::string_view property, float value) {
    ++version_;
    for (auto& [k, v] : floats_)
        if (k == property) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(property), value);
}

void Material::CopyPropertiesOf(const Material& other) {
    // Assignment keeps the lists' storage (and each kept name's) when it is large enough.
    colors_ = other.colors_;
    floats_ = other.floats_;
    // The version is taken over, not advanced, so it can also go down here.
    version_ = other.version_;
}

Material& MeshRenderer::OwnMaterial() {
    if (!hasOwn_) {
        // Copied on the first call only: later changes to sharedMaterial do not reach own_.
        own_.CopyPropertiesOf(sharedMaterial ? *sharedMaterial : Material{});
        hasOwn_ = true;
    }
    return own_;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = t.rotation().Inverse() * (world - t.position());
    float depth = local.z;
    float tanHalf = Mathf::Tan(fieldOfView * DEG2RAD * 0.5f);
    float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    // Keeps the divisions below finite without losing the sign; the returned z stays unclamped.
    if (std::fabs(depth) < 1e-6f) depth = depth < 0 ? -1e-6f : 1e-6f;
    // At 90 degrees on a 200x100 screen, local x 10 at depth 10 gives 0.5, hence pixel 150. Behind
    // the camera the negative depth mirrors x and y, so callers need the sign of z.
    float ndcX = local.x / (depth * tanHalf * aspect);
    float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1) * 0.5f * static_cast<float>(Screen::width),
            (ndcY + 1) * 0.5f * static_cast<float>(Screen::height), local.z};
}

Camera* Camera::Main() {
    static const TagId MAIN_CAMERA = Tags::Id("MainCamera");
    GameObject* go = World::Current().FindWithTag(MAIN_CAMERA);
    return go ? go->GetComponent<Camera>() : nullptr;
}

}  // namespace engine
