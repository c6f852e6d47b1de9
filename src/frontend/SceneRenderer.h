#pragma once
// Draws the 3D scene with OpenGL: the sky, then one instanced draw per mesh kind (opaque ones,
// then see-through ones far to near), lit by the sun, fogged by depth.
#include <vector>

#include "frontend/CameraView.h"
#include "frontend/Gl.h"
#include "frontend/SceneCollector.h"
#include "frontend/SceneLook.h"

namespace frontend {

class SceneRenderer {
public:
    // Needs a current GL context: compiles the shaders and uploads every mesh kind.
    SceneRenderer();

    // Draws a collected frame into the current framebuffer of width x height pixels.
    void Draw(const CameraView& view, const SceneLook& look, const SceneCollector& scene, int width,
              int height);

private:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices, indices;
        GLsizei indexCount = 0;
    };
    void DrawSky(const SceneLook& look);
    void DrawRange(const GpuMesh& mesh, size_t firstInstance, size_t count);

    std::vector<GpuMesh> meshes_;
    GlProgram meshProgram_, skyProgram_;
    GlBuffer instances_;
    GlVertexArray skyVao_;
    std::vector<float> upload_;
    GLint uViewProj_ = -1, uView_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uFogNear_ = -1,
          uFogFar_ = -1, uFog_ = -1;
    GLint uSkyTop_ = -1, uSkyHorizon_ = -1;
};

}  // namespace frontend
