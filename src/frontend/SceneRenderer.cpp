#include "frontend/SceneRenderer.h"

#include <cstddef>

#include "frontend/MeshLibrary.h"

namespace frontend {

namespace {

constexpr size_t INSTANCE_FLOATS = 20;  // a 4x4 model matrix, then the colour

const char* MESH_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec3 vNormal;
out vec4 vColor;
out float vDepth;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the cofactor matrix, so stretched cubes still light correctly.
    vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
    vNormal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal;
    vColor = vec4(mix(aColor.rgb * aTint.rgb, aTint.rgb, aTint.a), aColor.a);
    vDepth = -(uView * world).z;
    gl_Position = uViewProj * world;
}
)";

const char* MESH_FS = R"(
in vec3 vNormal;
in vec4 vColor;
in float vDepth;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uFogNear;
uniform vec3 uFogFar;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse * uLightColor);
    float f = clamp((vDepth - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    fragColor = vec4(mix(lit, mix(uFogNear, uFogFar, f), f), vColor.a);
}
)";

// One triangle that covers the screen; the sky blends from the horizon colour at the bottom to
// the top colour.
const char* SKY_VS = R"(
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* SKY_FS = R"(
in float vHeight;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

void SetColor3(GLint location, engine::Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

SceneRenderer::SceneRenderer() {
    meshProgram_ = CompileProgram(MESH_VS, MESH_FS);
    skyProgram_ = CompileProgram(SKY_VS, SKY_FS);
    GLuint mp = meshProgram_.get();
    uViewProj_ = glGetUniformLocation(mp, "uViewProj");
    uView_ = glGetUniformLocation(mp, "uView");
    uLightDir_ = glGetUniformLocation(mp, "uLightDir");
    uLightColor_ = glGetUniformLocation(mp, "uLightColor");
    uAmbient_ = glGetUniformLocation(mp, "uAmbient");
    uFogNear_ = glGetUniformLocation(mp, "uFogNear");
    uFogFar_ = glGetUniformLocation(mp, "uFogFar");
    uFog_ = glGetUniformLocation(mp, "uFog");
    uSkyTop_ = glGetUniformLocation(skyProgram_.get(), "uSkyTop");
    uSkyHorizon_ = glGetUniformLocation(skyProgram_.get(), "uSkyHorizon");
    skyVao_ = MakeVertexArray();
    instances_ = MakeBuffer();

    for (size_t k = 0; k < MeshLibrary::Kinds().size(); ++k) {
        MeshData data = MeshLibrary::Build(static_cast<int>(k));
        GpuMesh m;
        m.vao = MakeVertexArray();
        m.vertices = MakeBuffer();
        m.indices = MakeBuffer();
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindVertexArray(m.vao.get());
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, tint)));
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        meshes_.push_back(std::move(m));
    }
    glBindVertexArray(0);
}

void SceneRenderer::DrawSky(const SceneLook& look) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_.get());
    SetColor3(uSkyTop_, look.skyTop);
    SetColor3(uSkyHorizon_, look.skyHorizon);
    glBindVertexArray(skyVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::DrawRange(const GpuMesh& mesh, size_t firstInstance, size_t count) {
    if (count == 0) return;
    glBindVertexArray(mesh.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    auto stride = static_cast<GLsizei>(INSTANCE_FLOATS * sizeof(float));
    size_t base = firstInstance * INSTANCE_FLOATS * sizeof(float);
    for (GLuint a = 0; a < 5; ++a)
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

void SceneRenderer::Draw(const CameraView& view, const SceneLook& look, const SceneCollector& scene,
                         int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(look.skyTop.r, look.skyTop.g, look.skyTop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(look);

    // Every instance of the frame goes up in one buffer: opaque ones of each kind, then see-through.
    const auto& batches = scene.batches();
    upload_.clear();
    auto put = [this](const std::vector<MeshInstance>& list) {
        for (const MeshInstance& i : list) {
            upload_.insert(upload_.end(), i.model.m, i.model.m + 16);
            upload_.insert(upload_.end(), {i.color.r, i.color.g, i.color.b, i.color.a});
        }
    };
    for (const KindBatch& b : batches) put(b.opaque);
    for (const KindBatch& b : batches) put(b.transparent);
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)),
                    upload_.data());

    glUseProgram(meshProgram_.get());
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, view.viewProjection.m);
    glUniformMatrix4fv(uView_, 1, GL_FALSE, view.view.m);
    engine::Vector3 l = look.lightDirection.Normalized();
    glUniform3f(uLightDir_, l.x, l.y, l.z);
    SetColor3(uLightColor_, look.lightColor);
    glUniform1f(uAmbient_, look.ambient);
    SetColor3(uFogNear_, look.fogNear);
    SetColor3(uFogFar_, look.fogFar);
    glUniform2f(uFog_, look.fogStart,
                look.fogEnd > look.fogStart + 0.01f ? look.fogEnd : look.fogStart + 0.01f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors z (the game's camera looks along +z), which turns outward faces clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    size_t at = 0;
    for (size_t k = 0; k < batches.size(); ++k) {
        DrawRange(meshes_[k], at, batches[k].opaque.size());
        at += batches[k].opaque.size();
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t k = 0; k < batches.size(); ++k) {
        DrawRange(meshes_[k], at, batches[k].transparent.size());
        at += batches[k].transparent.size();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace frontend
