/*
 * Builds a frame's sky, fog and light settings from the world's materials and evaluates them for a
 * direction, a depth or a surface. Read works in layers: values derived from the camera background
 * come first, then the sky material and then the scenery material replace what they define. That
 * order decides which one wins, so the blocks can't be swapped freely.
 */
#include "frontend/SceneLook.h"

#include <algorithm>

#include "engine/Rendering.h"

namespace frontend {

engine::Color SceneLook::SkyAt(float h) const {
    return engine::Color::Lerp(skyHorizon, skyTop, h);
}

float SceneLook::FogAmount(float depth) const {
    // An empty or reversed range would divide by zero or invert the fog, so it becomes a hard edge
    // at fogEnd. Otherwise it is linear: from 20 to 60, depth 30 gives 0.25.
    if (fogEnd <= fogStart) return depth >= fogEnd ? 1.0f : 0.0f;
    return engine::Mathf::Clamp01((depth - fogStart) / (fogEnd - fogStart));
}

engine::Color SceneLook::AmbientAt(engine::Vector3 normal) const {
    // Maps the normal's y from -1..1 to 0..1: facing down takes groundLight, facing up skyLight,
    // and a wall half of each.
    return engine::Color::Lerp(groundLight, skyLight, normal.Normalized().y * 0.5f + 0.5f);
}

engine::Color SceneLook::Shade(engine::Color base, engine::Vector3 normal, float depth) const {
    // lightDirection points the way the light travels, hence the minus; faces turned away get 0
    // instead of negative light.
    float diffuse = std::max(0.0f, engine::Vector3::Dot(normal.Normalized(), -lightDirection));
    engine::Color hemi = AmbientAt(normal);
    // ambient splits the light between the two sources: at 0.4, the sky and ground give 40% and
    // the sun at most 60%.
    engine::Color lit{base.r * (hemi.r * ambient + (1 - ambient) * diffuse * lightColor.r),
                      base.g * (hemi.g * ambient + (1 - ambient) * diffuse * lightColor.g),
                      base.b * (hemi.b * ambient + (1 - ambient) * diffuse * lightColor.b), base.a};
    float f = FogAmount(depth);
    // The same amount is used twice: at 0.25 the fog's colour is a quarter of the way to fogFar,
    // and it covers a quarter of the lit colour.
    engine::Color fog = engine::Color::Lerp(fogNear, fogFar, f);
    return engine::Color::Lerp(lit, fog, f);
}

void SceneLookReader::ReadPatterns(engine::World& world, SceneLook& look) const {
    engine::Material* m = world.FindMaterial(sources_.patternMaterial);
    look.patterns = m && m->GetFloat("_On") > 0.5f;
    if (!look.patterns) return;
    static const std::array<std::string, SceneLook::PATTERN_COLORS> names{"_Color0", "_Color1", "_Color2",
                                                                          "_Color3"};
    // A colour the material lacks is marked by -1 components, which no real colour has.
    for (size_t i = 0; i < names.size(); ++i)
        look.patternColors[i] = m->HasColor(names[i]) ? m->GetColor(names[i]) : engine::Color{-1, -1, -1, 1};
}

SceneLook SceneLookReader::Read(engine::World& world, engine::Color cameraBackground) {
    SceneLook look;
    // Without a sky material the sky still grows paler toward the horizon, in the run's colour.
    look.skyTop = cameraBackground;
    look.skyHorizon = engine::Color::Lerp(cameraBackground, engine::Color::White(), 0.3f);
    look.fogFar = look.skyHorizon;
    look.fogNear = engine::Color::Lerp(cameraBackground, engine::Color::White(), 0.45f);
    look.fogStart = sources_.fogStart;
    look.fogEnd = sources_.fogEnd;

    if (engine::Material* sky = world.FindMaterial(sources_.skyMaterial); sky && sky->HasColor("_Tint")) {
        look.skyHorizon = sky->GetColor("_Tint");
        look.fogFar = look.skyHorizon;
        look.fogNear = engine::Color::Lerp(look.skyHorizon, engine::Color::White(), 0.35f);
    }
    if (engine::Material* scenery = world.FindMaterial(sources_.sceneryMaterial)) {
        if (scenery->HasColor("_FogColor")) look.fogNear = scenery->GetColor("_FogColor");
        if (scenery->HasColor("_MidleColorEnd")) look.fogFar = scenery->GetColor("_MidleColorEnd");
        // A value of 0 or below leaves the distance taken from sources_ in place.
        if (float s = scenery->GetFloat("_FogStart"); s > 0) look.fogStart = s;
        if (float e = scenery->GetFloat("_FogEnd"); e > 0) look.fogEnd = e;
    }
    if (engine::Material* light = world.FindMaterial(sources_.lightMaterial);
        light && light->HasColor("_Color"))
        look.lightColor = light->GetColor("_Color");

    // The sun is looked up once per scene load: finding an object by name walks the scene.
    if (!sun_ && sunSceneLoad_ != world.sceneLoadCount()) {
        sun_ = world.Find(sources_.lightObject);
        // Stored even when nothing was found, so a scene without the object is not walked again on
        // each Read.
        sunSceneLoad_ = world.sceneLoadCount();
    }
    if (sun_) look.lightDirection = sun_->transform().forward().Normalized();
    ReadPatterns(world, look);
    // The sky lends its colour to the light from above.
    look.skyLight = engine::Color::Lerp({1.05f, 1.05f, 1.1f, 1}, look.skyTop, 0.25f);
    return look;
}

}  // namespace frontend
