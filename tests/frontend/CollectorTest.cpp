// What the renderer is given, without drawing: the switched-on renderers by mesh kind, culled by
// the view and the fog, coloured by their material; particle pieces; the meshes themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestScene.h"
#include "engine/Time.h"
#include "frontend/MeshLibrary.h"
#include "frontend/SceneCollector.h"

namespace frontend_test {
namespace {

TEST(MeshLibraryTest, EveryKindIsAClosedSolidTurnedOutward) {
    const auto& kinds = frontend::MeshLibrary::Kinds();
    for (size_t k = 0; k < kinds.size(); ++k) {
        frontend::MeshData m = frontend::MeshLibrary::Build(static_cast<int>(k));
        ASSERT_FALSE(m.indices.empty()) << kinds[k];
        ASSERT_EQ(m.indices.size() % 3, 0u) << kinds[k];
        for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << kinds[k];
        if (kinds[k] == "Plane" || kinds[k] == "Quad") continue;  // flat: one side only
        // Outward-wound triangles enclose a positive volume (and culling keeps their outsides).
        double volume = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const float* a = m.vertices[m.indices[t]].position;
            const float* b = m.vertices[m.indices[t + 1]].position;
            const float* c = m.vertices[m.indices[t + 2]].position;
            volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                       a[2] * (b[0] * c[1] - b[1] * c[0])) /
                      6.0;
        }
        EXPECT_GT(volume, 0.001) << kinds[k];
        EXPECT_GT(m.radius, 0.2f) << kinds[k];
    }
    EXPECT_EQ(frontend::MeshLibrary::KindId("Cube"), 0);
    EXPECT_EQ(frontend::MeshLibrary::KindId("NoSuchMesh"), 0);
    EXPECT_EQ(kinds[static_cast<size_t>(frontend::MeshLibrary::KindId("Trunk"))], "Trunk");
}

// What a kind throws into the shadow map: its own mesh, or a stand-in of a fraction of its
// triangles that stays within the mesh's bounds (reaching out, it would shadow the mesh itself) and
// is about its size (so the shadow is too).
TEST(MeshLibraryTest, ShadowCastersAreTheMeshOrALeanStandInWithinIt) {
    const auto& kinds = frontend::MeshLibrary::Kinds();
    for (size_t k = 0; k < kinds.size(); ++k) {
        frontend::MeshData mesh = frontend::MeshLibrary::Build(static_cast<int>(k));
        frontend::MeshData caster = frontend::MeshLibrary::BuildShadowCaster(static_cast<int>(k));
        ASSERT_FALSE(caster.indices.empty()) << kinds[k];
        if (frontend::MeshLibrary::CastsOwnMesh(static_cast<int>(k))) {
            EXPECT_EQ(caster.indices.size(), mesh.indices.size()) << kinds[k];
            continue;
        }
        EXPECT_LE(caster.indices.size() / 3, 100u) << kinds[k];
        EXPECT_LT(caster.indices.size(), mesh.indices.size()) << kinds[k];
        for (int axis = 0; axis < 3; ++axis) {
            float lo = 1e9f, hi = -1e9f, clo = 1e9f, chi = -1e9f;
            for (const auto& v : mesh.vertices) {
                lo = std::min(lo, v.position[axis]);
                hi = std::max(hi, v.position[axis]);
            }
            for (const auto& v : caster.vertices) {
                clo = std::min(clo, v.position[axis]);
                chi = std::max(chi, v.position[axis]);
            }
            EXPECT_GE(clo, lo) << kinds[k] << " axis " << axis;
            EXPECT_LE(chi, hi) << kinds[k] << " axis " << axis;
            EXPECT_GT(chi - clo, (hi - lo) * 0.6f) << kinds[k] << " axis " << axis;
        }
    }
}

class CollectorTest : public ::testing::Test {
protected:
    size_t Count(const std::string& kind) {
        const auto& b = collector.batches()[static_cast<size_t>(frontend::MeshLibrary::KindId(kind))];
        return b.opaque.size() + b.transparent.size();
    }
    void Collect() {
        frontend::CameraView view = frontend::CameraView::Of(*scene.camera, 540, 960);
        frontend::SceneLookReader reader;
        collector.Collect(view, reader.Read(world, scene.camera->backgroundColor));
    }
    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);
    frontend::SceneCollector collector;
};

TEST_F(CollectorTest, OnlySwitchedOnRenderersInViewAreCollected) {
    // The whole column in view, before a far fog's end.
    world.GetMaterial("LevelDesign").SetFloat("_FogEnd", 60);
    scene.camera->transform().SetPosition({8, 2, -40});
    Collect();
    EXPECT_EQ(Count("Trunk"), 24u);
    EXPECT_EQ(Count("Figure"), 1u);
    EXPECT_EQ(collector.visibleCount() + collector.culledCount(), static_cast<size_t>(scene.renderers - 1));
    // Off: the renderer, its object, or its parent; removed; a template never shows.
    scene.figure->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    scene.coin->SetActive(false);
    world.DestroyImmediate(scene.uprightBranchCube);
    auto& tmpl = world.CreateTemplate("Template");
    tmpl.AddComponent<engine::MeshRenderer>().mesh = "Figure";
    Collect();
    EXPECT_EQ(Count("Figure"), 0u);
    EXPECT_EQ(Count("Coin"), 0u);
    EXPECT_EQ(collector.visibleCount() + collector.culledCount(), static_cast<size_t>(scene.renderers - 4));
    // A copy of a template is collected in its own right.
    engine::Instantiate(tmpl, {0, 1, 0}, engine::Quaternion::Identity());
    engine::Instantiate(tmpl, {1, 1, 0}, engine::Quaternion::Identity());
    Collect();
    EXPECT_EQ(Count("Figure"), 2u);
}

TEST_F(CollectorTest, OpaqueKindsComeNearToFarAndFarCoinsDropTheirDetail) {
    world.GetMaterial("LevelDesign").SetFloat("_FogEnd", 60);
    engine::Vector3 coin = scene.coin->transform().position();
    scene.camera->transform().SetEulerAngles({0, 0, 0});
    auto seenFrom = [&](float distance) {
        scene.camera->transform().SetPosition(coin - engine::Vector3{0, 0, distance});
        Collect();
        return std::pair{Count("Coin"), Count("CoinFar")};
    };
    EXPECT_EQ(seenFrom(frontend::MeshLibrary::FAR_DEPTH - 1), std::pair(size_t{1}, size_t{0}));
    EXPECT_EQ(seenFrom(frontend::MeshLibrary::FAR_DEPTH + 1), std::pair(size_t{0}, size_t{1}));
    frontend::CameraView view = frontend::CameraView::Of(*scene.camera, 540, 960);
    const auto& trunks =
        collector.batches()[static_cast<size_t>(frontend::MeshLibrary::KindId("Trunk"))].opaque;
    ASSERT_GT(trunks.size(), 3u);
    for (size_t i = 1; i < trunks.size(); ++i)
        EXPECT_LE(
            view.Depth({trunks[i - 1].model.m[12], trunks[i - 1].model.m[13], trunks[i - 1].model.m[14]}),
            view.Depth({trunks[i].model.m[12], trunks[i].model.m[13], trunks[i].model.m[14]}));
}

TEST_F(CollectorTest, TheFogsEndAndTheScreensEdgesCull) {
    Collect();
    size_t near = Count("Trunk");
    EXPECT_LT(near, 24u);  // the game camera sees a few segments across the screen
    EXPECT_GT(near, 3u);
    // Far back the whole column is beyond the fog's end: nothing of it is sent.
    scene.camera->transform().SetPosition({8, 2, -200});
    Collect();
    EXPECT_EQ(Count("Trunk"), 0u);
}

TEST_F(CollectorTest, ColoursComeFromTheMaterialsBaseColor) {
    engine::Material plain("plain");
    plain.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(frontend::SceneCollector::BaseColorOf(&plain), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    plain.SetColor("_BaseColor", {0.4f, 0.5f, 0.6f, 1});
    EXPECT_EQ(frontend::SceneCollector::BaseColorOf(&plain), (engine::Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(frontend::SceneCollector::BaseColorOf(nullptr), engine::Color::White());
    // Recolouring the shared material recolours what uses it; a see-through colour is drawn last.
    world.GetMaterial("Player").SetColor("_BaseColor", {0, 1, 0, 0.5f});
    Collect();
    const auto& figure = collector.batches()[static_cast<size_t>(frontend::MeshLibrary::KindId("Figure"))];
    ASSERT_EQ(figure.transparent.size(), 1u);
    EXPECT_EQ(figure.transparent[0].color, (engine::Color{0, 1, 0, 0.5f}));
}

TEST_F(CollectorTest, AParticleSystemDrawsPiecesInItsRenderersColourWhilePlaying) {
    auto& burst = world.CreateObject("Burst");
    burst.transform().SetPosition({0, 1, 0});
    auto& look = burst.AddComponent<engine::MeshRenderer>();
    look.mesh = "Particles";
    look.sharedMaterial = &world.GetMaterial("BurstMat");
    world.GetMaterial("BurstMat").SetColor("_BaseColor", {1, 0, 1, 1});
    auto& ps = burst.AddComponent<engine::ParticleSystem>();
    ps.duration = 0.5f;
    world.Step(0.1f);
    Collect();
    const auto& cubes = collector.batches()[0];
    size_t magenta = 0;
    for (const auto& i : cubes.opaque) magenta += i.color == engine::Color{1, 0, 1, 1};
    EXPECT_GT(magenta, 5u);
    // Its renderer is not drawn as a mesh of its own: every magenta cube is a small piece.
    for (const auto& i : cubes.opaque) {
        if (i.color == engine::Color{1, 0, 1, 1}) {
            EXPECT_LT(i.model.MaxAxisScale(), 0.2f);
        }
    }
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);  // past its duration
    Collect();
    magenta = 0;
    for (const auto& i : collector.batches()[0].opaque) magenta += i.color == engine::Color{1, 0, 1, 1};
    EXPECT_EQ(magenta, 0u);
}

TEST_F(CollectorTest, AnAnimatorsStateMovesItsObjectAndWhatIsUnderIt) {
    Collect();
    auto figureModel = [&] {
        return collector.batches()[static_cast<size_t>(frontend::MeshLibrary::KindId("Figure"))]
            .opaque.at(0)
            .model;
    };
    frontend::Mat4 still = figureModel();
    auto& animator = scene.figure->AddComponent<engine::Animator>();
    animator.Play("Die");
    world.Step(0.5f);
    Collect();
    frontend::Mat4 fallen = figureModel();
    // Tipped over and lower than before.
    EXPECT_LT(fallen.m[13], still.m[13] - 0.2f);
    EXPECT_NEAR(fallen.m[4], 1.0f, 1e-3f);  // its up axis now points along x
    animator.Play("Idle");
    Collect();
    EXPECT_NEAR(figureModel().m[13], still.m[13], 1e-5f);
}

// An item's spin and bob are drawn from the game time: its transforms never move, the window
// turns it about its own up axis and lifts it along its parent's up axis, in the parent's units.
TEST_F(CollectorTest, ALooksOwnMotionTurnsAndLiftsItWhereItIsDrawn) {
    auto& item = world.CreateObject("Item");
    item.transform().SetPosition({0, 1, 4});
    item.transform().SetLocalScale({2, 2, 2});
    auto& look = world.CreateObject("Look", &item.transform());
    auto& renderer = look.AddComponent<engine::MeshRenderer>();
    renderer.mesh = "Gift";
    renderer.motion.spinDegreesPerSecond = 120;
    renderer.motion.bobHeight = 0.5f;
    renderer.motion.bobSeconds = 1;
    scene.camera->transform().SetPosition({0, 2, -6});
    auto drawnAt = [&](float time) {
        frontend::CameraView view = frontend::CameraView::Of(*scene.camera, 540, 960);
        frontend::SceneLookReader reader;
        collector.Collect(view, reader.Read(world, scene.camera->backgroundColor), time);
        return collector.batches()[static_cast<size_t>(frontend::MeshLibrary::KindId("Gift"))]
            .opaque.at(0)
            .model;
    };
    struct Case {
        float time, lifted, turnedDegrees;
    };
    // A quarter bob is half way out (0.25 of the parent's 2), a half is the top, a whole is back.
    for (Case c :
         {Case{0, 0, 0}, Case{0.25f, 0.5f, 30}, Case{0.5f, 1, 60}, Case{1, 0, 120}, Case{3.25f, 0.5f, 30}}) {
        SCOPED_TRACE(c.time);
        frontend::Mat4 m = drawnAt(c.time);
        EXPECT_NEAR(m.m[13], 1 + c.lifted, 1e-3f);
        EXPECT_NEAR(m.m[12], 0, 1e-3f);
        // The look's x axis, turned about up: (cos, 0, -sin) times the scale of 2.
        float turned = std::atan2(-m.m[2], m.m[0]) * 180 / 3.14159265f;
        EXPECT_NEAR(std::fmod(turned + 360, 360), c.turnedDegrees, 0.05f);
    }
    // A stopped bob stays where it was; the spin goes on.
    renderer.motion.StopBob(0.1);
    EXPECT_NEAR(drawnAt(0.75f).m[13], 1 + 2 * 0.1f, 1e-3f);
    EXPECT_NEAR(look.transform().position().y, 1, 1e-6f);
    EXPECT_NEAR(engine::Quaternion::Angle(look.transform().rotation(), engine::Quaternion::Identity()), 0,
                1e-4f);
}

}  // namespace
}  // namespace frontend_test
