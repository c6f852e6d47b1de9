#include "frontend/SceneLook.h"

#include <algorithm>

#include "engine/Rendering.h"

namespace frontend {

engine::Color SceneLook::SkyAt(float h) const {
    return engine::Color::Lerp(skyHorizon, skyTop, h);
}

float SceneLook::FogAmount(float depth) const {
    if (fogEnd <= fogStart) return depth >= fogEnd ? 1.0f : 0.0f;
    return engine::Mathf::Clamp01((depth - fogStart) / (fogEnd - fogStart));
}

engine::Color SceneLook::Shade(engine::Color base, engine::Vector3 normal, float depth) const {
    float diffuse = std::max(0.0f, engine::Vector3::Dot(normal.Normalized(), -lightDirection));
    engine::Color lit{base.r * (ambient + (1 - ambient) * diffuse * lightColor.r),
                      base.g * (ambient + (1 - ambient) * diffuse * lightColor.g),
                      base.b * (ambient + (1 - ambient) * diffuse * lightColor.b), base.a};
    float f = FogAmount(depth);
    engine::Color fog = engine::Color::Lerp(fogNear, fogFar, f);
    return engine::Color::Lerp(lit, fog, f);
}

SceneLook SceneLookReader::Read(engine::World& world, engine::Color cameraBackground) {
    SceneLook look;
    look.skyTop = cameraBackground;
    look.skyHorizon = cameraBackground;
    look.fogFar = cameraBackground;
    look.fogNear = engine::Color::Lerp(cameraBackground, engine::Color::White(), 0.35f);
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
        if (float s = scenery->GetFloat("_FogStart"); s > 0) look.fogStart = s;
        if (float e = scenery->GetFloat("_FogEnd"); e > 0) look.fogEnd = e;
    }
    if (engine::Material* light = world.FindMaterial(sources_.lightMaterial);
        light && light->HasColor("_Color"))
        look.lightColor = light->GetColor("_Color");

    // The sun is looked up once per scene load: finding an object by name walks the scene.
    if (!sun_ && sunSceneLoad_ != world.sceneLoadCount()) {
        sun_ = world.Find(sources_.lightObject);
        sunSceneLoad_ = world.sceneLoadCount();
    }
    if (sun_) look.lightDirection = sun_->transform().forward().Normalized();
    return look;
}

}  // namespace frontend
