#pragma once
// The look of the whole scene in one frame: sky, fog and sun, read from the scene's materials
// and objects, with defaults for whatever the scene does not have.
#include <array>
#include <string>

#include "engine/Math.h"
#include "engine/World.h"

namespace frontend {

// Where the look comes from. The scene builder uses these names for its shared materials.
struct LookSources {
    std::string skyMaterial = "Skybox";  // "_Tint": the sky near the horizon (else a paler background)
    std::string sceneryMaterial = "LevelDesign";    // "_FogColor", "_MidleColorEnd": the run's fog
    std::string lightMaterial = "Light";            // "_Color": the sun's colour
    std::string lightObject = "Directional Light";  // the sun shines along this object's +z
    // "_On" and "_Color0".."_Color3": colour-blind patterns, one per listed branch colour
    std::string patternMaterial = "ColorPatterns";
    float fogStart = 14;  // depth (world units) where the fog begins ("_FogStart" overrides)
    float fogEnd = 34;    // depth where only fog is seen; nothing beyond is drawn ("_FogEnd" overrides)
};

struct SceneLook {
    engine::Color skyTop{0.19f, 0.30f, 0.47f, 1};      // the camera's background colour
    engine::Color skyHorizon{0.19f, 0.30f, 0.47f, 1};  // the sky material's tint, if any
    engine::Color fogNear{0.6f, 0.7f, 0.8f, 1};        // fog colour where it begins
    engine::Color fogFar{0.19f, 0.30f, 0.47f, 1};      // fog colour where it hides everything
    float fogStart = 14, fogEnd = 34;
    engine::Vector3 lightDirection{0.3f, -0.8f, 0.5f};  // the way the light travels, normalised
    engine::Color lightColor{1, 1, 1, 1};
    float ambient = 0.5f;
    // The soft light from all around: from the sky on faces turned up, from the ground (warmer,
    // dimmer) on faces turned down.
    engine::Color skyLight{1.05f, 1.05f, 1.1f, 1};
    engine::Color groundLight{0.8f, 0.72f, 0.64f, 1};
    // Colour-blind play: things of these colours wear the pattern of their place in the list.
    static constexpr size_t PATTERN_COLORS = 4;
    bool patterns = false;
    std::array<engine::Color, PATTERN_COLORS> patternColors{};

    // The colour the sky has at a height on the screen (0 bottom, 1 top).
    engine::Color SkyAt(float screenHeight01) const;
    // How much of the fog covers a point at this depth (0 none, 1 all).
    float FogAmount(float depth) const;
    // The light from all around on a face with this normal.
    engine::Color AmbientAt(engine::Vector3 normal) const;
    // What an unlit colour becomes at a depth after lighting with a normal and fog (in full sun,
    // before the fog turns into the sky behind it).
    engine::Color Shade(engine::Color base, engine::Vector3 normal, float depth) const;
};

// Reads the look of the current frame, keeping the light object between frames.
class SceneLookReader {
public:
    explicit SceneLookReader(LookSources sources = {}) : sources_(std::move(sources)) {}
    // The look now; the camera's background colour is the top of the sky and every fallback.
    SceneLook Read(engine::World& world, engine::Color cameraBackground);
    const LookSources& sources() const { return sources_; }

private:
    void ReadPatterns(engine::World& world, SceneLook& look) const;

    LookSources sources_;
    engine::Ref<engine::GameObject> sun_;
    int sunSceneLoad_ = -1;
};

}  // namespace frontend
