#include "frontend/SceneRenderer.h"

#include <cstddef>

#include "engine/Time.h"
#include "frontend/MeshLibrary.h"
#include "frontend/SceneShaders.h"

namespace frontend {

namespace {

constexpr size_t INSTANCE_FLOATS = 20;  // a 4x4 model matrix, then the colour
// Units of column a figure covers in one full stride (both feet).
constexpr float STRIDE = 1.6f;
// The stretch of the scene the shadow map covers: a ball this far in front of the camera, this big.
constexpr float SHADOW_FOCUS = 7.5f, SHADOW_RADIUS = 6.0f;
constexpr GLint SHADOW_UNIT = 1;

void SetColor3(GLint location, engine::Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// A software rasterizer pays for every sample: four cost more than the rest of the frame together.
bool FiltersEdges(const RendererOptions& options) {
    return options.samples > 1 && options.filterOnSoftware && SoftwareRasterizer();
}

}  // namespace

SceneRenderer::GpuGeometry SceneRenderer::UploadGeometry(const MeshData& data) {
    GpuGeometry g;
    g.vao = MakeVertexArray();
    g.vertices = MakeBuffer();
    g.indices = MakeBuffer();
    g.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    auto attribute = [stride](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 4, offsetof(MeshVertex, tint));
    attribute(8, 2, offsetof(MeshVertex, rig));
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    return g;
}

SceneRenderer::SceneRenderer(RendererOptions options, std::vector<MeshData> meshData)
    : meshData_(std::move(meshData)), options_(options), msaa_(FiltersEdges(options) ? 1 : options.samples) {
    if (FiltersEdges(options)) filter_ = std::make_unique<EdgeFilterTarget>();
    meshProgram_ = CompileProgram(shaders::MESH_VS, shaders::MESH_FS);
    skyProgram_ = CompileProgram(shaders::SKY_VS, shaders::SKY_FS);
    GLuint mp = meshProgram_.get();
    auto at = [mp](const char* name) { return glGetUniformLocation(mp, name); };
    u_ = {at("uViewProj"),     at("uView"),      at("uShadowViewProj"), at("uLightDir"),   at("uLightColor"),
          at("uAmbient"),      at("uSkyLight"),  at("uGroundLight"),    at("uEye"),        at("uFogNear"),
          at("uFogFar"),       at("uFog"),       at("uSkyTop"),         at("uSkyHorizon"), at("uViewport"),
          at("uLook"),         at("uShadowMap"), at("uTime"),           at("uStride"),     at("uPatterns"),
          at("uPatternColors")};
    uSkyTop_ = glGetUniformLocation(skyProgram_.get(), "uSkyTop");
    uSkyHorizon_ = glGetUniformLocation(skyProgram_.get(), "uSkyHorizon");
    skyVao_ = MakeVertexArray();
    instances_ = MakeBuffer();
    if (options_.shadowMapSize > 0) {
        // Until the map is made (with the second frame), a depth texture sampled as the map is:
        // the mesh shader's variant for the first frame is then the one every later frame uses.
        firstFrameShadow_ = MakeShadowDepthTexture(1);
    }
    const size_t kinds = MeshLibrary::Kinds().size();
    if (meshData_.size() != kinds) meshData_ = MeshLibrary::BuildAll();
    meshes_.resize(kinds);
    for (size_t k = 0; k < kinds; ++k) {
        meshes_[k].shine = meshData_[k].shine;
        meshes_[k].glow = meshData_[k].glow;
        meshes_[k].bark = meshData_[k].bark;
        meshes_[k].radius = meshData_[k].radius;
    }
}

void SceneRenderer::UploadMesh(size_t kind) {
    GpuMesh& m = meshes_[kind];
    if (m.uploaded) return;
    const MeshData& data = meshData_[kind];
    m.uploaded = true;
    m.seen = UploadGeometry(data);
    m.ownCaster = MeshLibrary::CastsOwnMesh(static_cast<int>(kind));
    if (!m.ownCaster) m.caster = UploadGeometry(MeshLibrary::BuildShadowCaster(static_cast<int>(kind), data));
    glBindVertexArray(0);
}

void SceneRenderer::PrepareFor(const SceneCollector& scene, bool first) {
    if (first) {
        const auto& batches = scene.batches();
        for (size_t k = 0; k < batches.size() && k < meshes_.size(); ++k)
            if (!batches[k].opaque.empty() || !batches[k].transparent.empty()) UploadMesh(k);
        return;
    }
    if (meshData_.empty()) return;
    for (size_t k = 0; k < meshes_.size(); ++k) UploadMesh(k);
    meshData_.clear();
    shadowProgram_ = CompileProgram(shaders::SHADOW_VS, shaders::SHADOW_FS);
    uShadowPassViewProj_ = glGetUniformLocation(shadowProgram_.get(), "uShadowViewProj");
    uShadowPassTime_ = glGetUniformLocation(shadowProgram_.get(), "uTime");
    uShadowPassStride_ = glGetUniformLocation(shadowProgram_.get(), "uStride");
    if (options_.shadowMapSize > 0)
        for (auto& map : shadowMaps_) map = std::make_unique<ShadowMap>(options_.shadowMapSize);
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

void SceneRenderer::DrawRange(const GpuGeometry& geometry, size_t firstInstance, size_t count) {
    if (count == 0 || geometry.indexCount == 0) return;
    glBindVertexArray(geometry.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    auto stride = static_cast<GLsizei>(INSTANCE_FLOATS * sizeof(float));
    size_t base = firstInstance * INSTANCE_FLOATS * sizeof(float);
    for (GLuint a = 0; a < 5; ++a)
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, geometry.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

// Every instance of the frame goes up in one buffer: opaque ones of each kind, then see-through.
// Within a kind, the opaque ones inside the shadow map's ball come first, so the shadow pass draws
// only those (the rest would fall outside the map anyway, after costing their vertices).
void SceneRenderer::Upload(const SceneCollector& scene, engine::Vector3 shadowFocus, float shadowRadius) {
    upload_.clear();
    auto put = [this](const MeshInstance& i) {
        upload_.insert(upload_.end(), i.model.m, i.model.m + 16);
        upload_.insert(upload_.end(), {i.color.r, i.color.g, i.color.b, i.color.a});
    };
    const auto& batches = scene.batches();
    shadowCasters_.assign(batches.size(), 0);
    for (size_t k = 0; k < batches.size(); ++k) {
        float reach = meshes_[k].radius;
        auto inBall = [&](const MeshInstance& i) {
            if (shadowRadius < 0) return false;  // no shadow map this frame
            engine::Vector3 c{i.model.m[12], i.model.m[13], i.model.m[14]};
            float r = shadowRadius + reach * i.model.MaxAxisScale();
            return (c - shadowFocus).SqrMagnitude() <= r * r;
        };
        for (const MeshInstance& i : batches[k].opaque)
            if (inBall(i)) {
                put(i);
                ++shadowCasters_[k];
            }
        for (const MeshInstance& i : batches[k].opaque)
            if (!inBall(i)) put(i);
    }
    for (const KindBatch& b : batches)
        for (const MeshInstance& i : b.transparent) put(i);
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)),
                    upload_.data());
}

// Only opaque things throw shadows: see-through pieces (fading bursts) would leave hard holes.
void SceneRenderer::DrawShadowMap(ShadowMap& map, const SceneCollector& scene, const Mat4& lightViewProj) {
    if (!map.Begin()) return;
    glUseProgram(shadowProgram_.get());
    glUniformMatrix4fv(uShadowPassViewProj_, 1, GL_FALSE, lightViewProj.m);
    glUniform1f(uShadowPassTime_, engine::Time::time);
    glUniform1f(uShadowPassStride_, STRIDE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin pieces (coins, leaves, wings) throw shadows from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    const auto& batches = scene.batches();
    size_t at = 0;
    for (size_t k = 0; k < batches.size(); ++k) {
        DrawRange(meshes_[k].ownCaster ? meshes_[k].seen : meshes_[k].caster, at, shadowCasters_[k]);
        at += batches[k].opaque.size();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    map.End();
}

void SceneRenderer::SetMeshUniforms(const CameraView& view, const SceneLook& look, const Mat4& lightViewProj,
                                    GLuint shadowTexture, int width, int height) {
    glUseProgram(meshProgram_.get());
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, view.viewProjection.m);
    glUniformMatrix4fv(u_.view, 1, GL_FALSE, view.view.m);
    glUniformMatrix4fv(u_.shadowViewProj, 1, GL_FALSE, lightViewProj.m);
    engine::Vector3 l = look.lightDirection.Normalized();
    glUniform3f(u_.lightDir, l.x, l.y, l.z);
    SetColor3(u_.lightColor, look.lightColor);
    glUniform1f(u_.ambient, look.ambient);
    SetColor3(u_.skyLight, look.skyLight);
    SetColor3(u_.groundLight, look.groundLight);
    glUniform3f(u_.eye, view.position.x, view.position.y, view.position.z);
    SetColor3(u_.fogNear, look.fogNear);
    SetColor3(u_.fogFar, look.fogFar);
    glUniform2f(u_.fog, look.fogStart,
                look.fogEnd > look.fogStart + 0.01f ? look.fogEnd : look.fogStart + 0.01f);
    SetColor3(u_.skyTop, look.skyTop);
    SetColor3(u_.skyHorizon, look.skyHorizon);
    glUniform2f(u_.viewport, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(u_.time, engine::Time::time);
    glUniform1f(u_.stride, STRIDE);
    glUniform1f(u_.patterns, look.patterns ? 1.0f : 0.0f);
    float patternColors[SceneLook::PATTERN_COLORS * 3];
    for (size_t i = 0; i < SceneLook::PATTERN_COLORS; ++i) {
        patternColors[i * 3] = look.patternColors[i].r;
        patternColors[i * 3 + 1] = look.patternColors[i].g;
        patternColors[i * 3 + 2] = look.patternColors[i].b;
    }
    glUniform3fv(u_.patternColors, static_cast<GLsizei>(SceneLook::PATTERN_COLORS), patternColors);
    glUniform1i(u_.shadowMap, SHADOW_UNIT);
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::Draw(const CameraView& view, const SceneLook& look, const SceneCollector& scene,
                         int width, int height) {
    // The first frame goes straight to the window and without shadows: making the multisampled
    // target, the shadow pass and map, the meshes not on screen and the shader variants of them all takes
    // llvmpipe about 30 ms, which the second frame (still the start screen) pays instead of the
    // player's wait for the first picture.
    const bool first = framesDrawn_++ == 0;
    PrepareFor(scene, first);
    const bool shadowed = shadows() && !first;
    ShadowFrame frame = ShadowFrame::For(view, look.lightDirection, SHADOW_FOCUS, SHADOW_RADIUS,
                                         shadowed ? shadowMaps_[0]->size() : 1);
    Upload(scene, frame.focus, shadowed ? frame.radius : -1.0f);
    // Without a usable map the shadow matrix sends every point outside it: all in the sun.
    Mat4 lightViewProj = Mat4::Translation({2, 2, 2}) * Mat4::Scale({0, 0, 0});
    GLuint shadowTexture = firstFrameShadow_.get();
    if (shadowed && drawnMap_ >= 0) {
        lightViewProj = drawnMapViewProj_;
        shadowTexture = shadowMaps_[drawnMap_]->texture();
    }
    // This frame's map is for the next frame: drawn first, it is finished by then.
    if (shadowed && !upload_.empty()) {
        int next = drawnMap_ == 0 ? 1 : 0;
        DrawShadowMap(*shadowMaps_[next], scene, frame.viewProjection);
        drawnMap_ = next;
        drawnMapViewProj_ = frame.viewProjection;
    }

    if (!first && !(filter_ && filter_->Begin(width, height))) msaa_.Begin(width, height);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(look.skyTop.r, look.skyTop.g, look.skyTop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(look);
    if (!upload_.empty()) {
        SetMeshUniforms(view, look, lightViewProj, shadowTexture, width, height);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view mirrors z (the game's camera looks along +z), which turns outward faces clockwise.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        const auto& batches = scene.batches();
        auto look3 = [this](const GpuMesh& m) { glUniform3f(u_.look, m.shine, m.glow, m.bark); };
        size_t at = 0;
        for (size_t k = 0; k < batches.size(); ++k) {
            if (!batches[k].opaque.empty()) look3(meshes_[k]);
            DrawRange(meshes_[k].seen, at, batches[k].opaque.size());
            at += batches[k].opaque.size();
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (size_t k = 0; k < batches.size(); ++k) {
            if (!batches[k].transparent.empty()) look3(meshes_[k]);
            DrawRange(meshes_[k].seen, at, batches[k].transparent.size());
            at += batches[k].transparent.size();
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(0);
    }
    msaa_.End();
    if (filter_) filter_->End();
}

}  // namespace frontend
