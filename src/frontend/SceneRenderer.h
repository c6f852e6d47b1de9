#pragma once
// Draws the 3D scene with OpenGL: the sun's shadow map first, then, into a multisampled target,
// the sky and one instanced draw per mesh kind (opaque ones, then see-through ones far to near),
// in hemisphere light and sun with soft shadows, fogged by depth into the sky.
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/CameraView.h"
#include "frontend/EdgeFilterTarget.h"
#include "frontend/Gl.h"
#include "frontend/MeshLibrary.h"
#include "frontend/MsaaTarget.h"
#include "frontend/SceneCollector.h"
#include "frontend/SceneLook.h"
#include "frontend/ShadowMap.h"

namespace frontend {

struct RendererOptions {
    int samples = 4;          // per pixel, for smooth edges (1: none)
    int shadowMapSize = 512;  // texels along each side (0: no shadows)
    // On a software rasterizer, smooth edges with one filter pass instead of multisampling.
    bool filterOnSoftware = true;
};

class SceneRenderer {
public:
    // Needs a current GL context: compiles what the first frame draws with. meshData holds every
    // kind of MeshLibrary in id order (made off the GL thread); empty, they are made here. The first
    // frame uploads only the kinds it draws; the second makes the rest (the shadow pass, the
    // other kinds), so the first picture comes sooner.
    explicit SceneRenderer(RendererOptions options = {}, std::vector<MeshData> meshData = {});

    // Draws a collected frame into the current framebuffer of width x height pixels.
    void Draw(const CameraView& view, const SceneLook& look, const SceneCollector& scene, int width,
              int height);

    // Does work put off for a moment the loop has to spare (the edge filter's blit: some 20 ms on
    // llvmpipe, once); false when none was left.
    bool PrepareInSpareTime() { return filter_ && filter_->PrepareBlit(); }

    // What the last frame used: samples per pixel (1 without multisampling), the edge filter
    // instead, and shadows.
    int samples() const { return filter_ ? 1 : msaa_.samples(); }
    bool edgeFiltered() const { return filter_ && filter_->usable(); }
    bool shadows() const { return shadowMaps_[0] && shadowMaps_[0]->usable(); }

private:
    struct GpuGeometry {
        GlVertexArray vao;
        GlBuffer vertices, indices;
        GLsizei indexCount = 0;
    };
    struct GpuMesh {
        GpuGeometry seen, caster;  // what is drawn, and what throws its shadow (unless ownCaster)
        bool ownCaster = false;
        float shine = 0, glow = 0, bark = 0, radius = 0;
        bool uploaded = false;
    };
    struct MeshUniforms {
        GLint viewProj = -1, view = -1, shadowViewProj = -1, lightDir = -1, lightColor = -1, ambient = -1,
              skyLight = -1, groundLight = -1, eye = -1, fogNear = -1, fogFar = -1, fog = -1, skyTop = -1,
              skyHorizon = -1, viewport = -1, look = -1, shadowMap = -1, time = -1, stride = -1,
              patterns = -1, patternColors = -1;
    };
    static GpuGeometry UploadGeometry(const MeshData& data);
    void UploadMesh(size_t kind);
    // The first frame's kinds (first) or all the rest, with the shadow pass.
    void PrepareFor(const SceneCollector& scene, bool first);
    void Upload(const SceneCollector& scene, engine::Vector3 shadowFocus, float shadowRadius);
    void DrawSky(const SceneLook& look);
    void DrawShadowMap(ShadowMap& map, const SceneCollector& scene, const Mat4& lightViewProj);
    void SetMeshUniforms(const CameraView& view, const SceneLook& look, const Mat4& lightViewProj,
                         GLuint shadowTexture, int width, int height);
    void DrawRange(const GpuGeometry& geometry, size_t firstInstance, size_t count);

    std::vector<GpuMesh> meshes_;
    std::vector<MeshData> meshData_;  // until every kind is uploaded
    RendererOptions options_;
    GlProgram meshProgram_, shadowProgram_, skyProgram_;
    GlBuffer instances_;
    GlVertexArray skyVao_;
    std::vector<float> upload_;
    std::vector<size_t> shadowCasters_;  // per kind: the first opaque instances, inside the shadow map
    MeshUniforms u_;
    GLint uShadowPassViewProj_ = -1, uShadowPassTime_ = -1, uShadowPassStride_ = -1;
    GLint uSkyTop_ = -1, uSkyHorizon_ = -1;
    MsaaTarget msaa_;
    std::unique_ptr<EdgeFilterTarget> filter_;  // instead of msaa_, where that is dear
    int64_t framesDrawn_ = 0;
    // Two maps taking turns: a frame draws one and shades with the other, which the frame before
    // drew, so the scene never waits for its own frame's map (shadows trail by one frame).
    std::unique_ptr<ShadowMap> shadowMaps_[2];
    int drawnMap_ = -1;           // the map the last frame drew (-1: none yet)
    Mat4 drawnMapViewProj_;       // where that map looked from
    GlTexture firstFrameShadow_;  // bound where the map goes until one is drawn
};

}  // namespace frontend
