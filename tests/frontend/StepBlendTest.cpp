// Drawing between fixed steps: what is drawn is blended from its placement before the last step
// to its placement now, by a fraction the test fixes; look only.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "frontend/MeshLibrary.h"
#include "frontend/SceneCollector.h"
#include "frontend/StepBlend.h"

namespace frontend_test {
namespace {

class StepBlendTest : public ::testing::Test {
protected:
    const engine::MeshRenderer& FigureRenderer() {
        return *scene.figure->GetComponent<engine::MeshRenderer>();
    }
    // Where the collector puts the figure (the scene's only "Figure") at fraction t.
    engine::Vector3 CollectedFigureAt(float t) {
        frontend::CameraView view = frontend::CameraView::Of(*scene.camera, 540, 960);
        frontend::SceneLookReader reader;
        collector.Collect(view, reader.Read(world, scene.camera->backgroundColor), &blend, t);
        const auto& batch = collector.batches()[static_cast<size_t>(frontend::MeshLibrary::KindId("Figure"))];
        EXPECT_EQ(batch.opaque.size(), 1u);
        const frontend::Mat4& m = batch.opaque.at(0).model;
        return {m.m[12], m.m[13], m.m[14]};
    }
    static void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }

    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);
    frontend::SceneCollector collector;
    frontend::StepBlend blend;
};

TEST_F(StepBlendTest, AFixedFractionDrawsTheBlendedPlacement) {
    engine::Vector3 before = scene.figure->transform().position();
    blend.Remember();
    engine::Vector3 move{0.3f, 0, -0.2f};
    scene.figure->transform().SetPosition(before + move);
    struct Case {
        float t;
        float along;  // how much of the move is drawn
    } cases[] = {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {1.5f, 1}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectNear(CollectedFigureAt(c.t), before + move * c.along);
    }
    // At the step itself the placement is the game's, not a blend's rounding of it.
    EXPECT_EQ(blend.Of(FigureRenderer(), 1).position.x, scene.figure->transform().position().x);
}

TEST_F(StepBlendTest, TurnsAndScalesBlendTheShorterWay) {
    scene.figure->transform().SetRotation(engine::Quaternion::AngleAxis(170, {1, 0, 0}));
    scene.figure->transform().SetLocalScale({1, 1, 1});
    blend.Remember();
    scene.figure->transform().SetRotation(engine::Quaternion::AngleAxis(-170, {1, 0, 0}));
    scene.figure->transform().SetLocalScale({2, 2, 2});
    frontend::Placement half = blend.Of(FigureRenderer(), 0.5f);
    // From 170 to 190 degrees through 180, not back through 0.
    EXPECT_LT(engine::Quaternion::Angle(half.rotation, engine::Quaternion::AngleAxis(180, {1, 0, 0})), 0.5f);
    EXPECT_NEAR(half.scale.y, 1.5f, 1e-5f);
}

TEST_F(StepBlendTest, WhatCameJumpedOrWasNotThereIsDrawnWhereItIs) {
    engine::Vector3 before = scene.figure->transform().position();
    blend.Remember();
    // Switched off and on again since (a reused object): nothing to blend from.
    scene.figure->SetActive(false);
    scene.figure->SetActive(true);
    scene.figure->transform().SetPosition(before + engine::Vector3{0.3f, 0, 0});
    ExpectNear(CollectedFigureAt(0.5f), before + engine::Vector3{0.3f, 0, 0});
    // Further than a step's motion: a jump.
    blend.Remember();
    engine::Vector3 far = before + engine::Vector3{frontend::StepBlend::MAX_STEP_MOVE + 0.5f, 0, 0};
    scene.figure->transform().SetPosition(far);
    ExpectNear(CollectedFigureAt(0.5f), far);
    // Forgotten (a new scene).
    blend.Remember();
    scene.figure->transform().SetPosition(before);
    blend.Clear();
    ExpectNear(CollectedFigureAt(0.5f), before);
}

TEST_F(StepBlendTest, TheCameraIsBlendedWithWhatItFollows) {
    engine::Vector3 before = scene.camera->transform().position();
    blend.Remember();
    scene.camera->transform().SetPosition(before + engine::Vector3{0.2f, 0, 0});
    ExpectNear(blend.OfCamera(*scene.camera, 0.5f).position, before + engine::Vector3{0.1f, 0, 0});
    // Another camera than the one remembered is drawn as it is.
    engine::GameObject& second = world.CreateObject("Second Camera");
    second.transform().SetPosition({5, 5, 5});
    const engine::Camera& other = second.AddComponent<engine::Camera>();
    ExpectNear(blend.OfCamera(other, 0.5f).position, {5, 5, 5});
}

}  // namespace
}  // namespace frontend_test
