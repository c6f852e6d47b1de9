// Colour-blind play: with the patterns on, each branch colour wears a pattern of its own (and the
// figure in that colour too), so the colours can be told apart by shape; other colours wear none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"

namespace frontend_test {
namespace {

class ColorPatternTest : public OffscreenTest {
protected:
    void SetUp() override {
        engine::World::BuildScope scope(world);
        auto& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -9});
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = SCENE_BACKGROUND;
        world.CreateObject("Directional Light").transform().SetEulerAngles({30, 10, 0});
        patterns = &world.GetMaterial("ColorPatterns");
        for (int i = 0; i < 4; ++i) {
            patterns->SetColor("_Color" + std::to_string(i), BRANCH_COLORS[i]);
            engine::Material& m = world.GetMaterial("Branch" + std::to_string(i));
            m.SetColor("_BaseColor", BRANCH_COLORS[i]);
            AddMesh(world, scene, "BranchCube", "Cube", m, Centre(i), {SIDE, SIDE, SIDE});
        }
        engine::Material& trunk = world.GetMaterial("Trunk");
        trunk.SetColor("_BaseColor", TRUNK_COLOR);
        AddMesh(world, scene, "Trunk", "Cube", trunk, Centre(4), {SIDE, SIDE, SIDE});
        engine::Material& player = world.GetMaterial("Player");
        player.SetColor("_BaseColor", BRANCH_COLORS[2]);
        AddMesh(world, scene, "Figure", "Figure", player, FIGURE_AT, {1.6f, 1.6f, 1.6f});
    }
    static engine::Vector3 Centre(int i) {
        return {(static_cast<float>(i % 3) - 1) * 2.0f, i < 3 ? 1.2f : -0.9f, 0};
    }
    // Where the two pictures differ, on a grid over the front face of shape i (or around a point).
    std::vector<bool> Changed(const Picture& off, const Picture& on, engine::Vector3 at, float half) {
        std::vector<bool> mask;
        for (float u = -half; u <= half; u += half / 12)
            for (float v = -half; v <= half; v += half / 12) {
                engine::Vector3 p = camera->WorldToScreenPoint(at + engine::Vector3{u, v, -SIDE / 2});
                mask.push_back(ColorDistance(off.At(p.x, p.y), on.At(p.x, p.y)) > 0.08f);
            }
        return mask;
    }
    static float Share(const std::vector<bool>& m) {
        int n = 0;
        for (bool b : m) n += b;
        return static_cast<float>(n) / static_cast<float>(m.size());
    }
    static float Differ(const std::vector<bool>& a, const std::vector<bool>& b) {
        int n = 0;
        for (size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
        return static_cast<float>(n) / static_cast<float>(a.size());
    }

    static constexpr float SIDE = 1.6f;
    static constexpr engine::Vector3 FIGURE_AT{2, -1.8f, 0};
    engine::World world{1};
    RenderTestScene scene;
    engine::Camera* camera = nullptr;
    engine::Material* patterns = nullptr;
};

TEST_F(ColorPatternTest, EachBranchColourWearsAPatternOfItsOwnAndTheFigureWearsItsColoursOne) {
    patterns->SetFloat("_On", 0);
    Draw(world);  // the very first frame is drawn without smoothing
    Picture off = Draw(world);
    patterns->SetFloat("_On", 1);
    Picture on = Draw(world);
    std::vector<std::vector<bool>> marks;
    for (int i = 0; i < 4; ++i) {
        marks.push_back(Changed(off, on, Centre(i), SIDE * 0.4f));
        EXPECT_GT(Share(marks.back()), 0.15f) << "colour " << i;
        EXPECT_LT(Share(marks.back()), 0.85f) << "colour " << i;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_GT(Differ(marks[i], marks[j]), 0.2f) << i << " vs " << j;
    // Not a branch colour: unchanged.
    EXPECT_LT(Share(Changed(off, on, Centre(4), SIDE * 0.4f)), 0.02f);
    // The figure, in the third colour, is patterned too.
    EXPECT_GT(Share(Changed(off, on, FIGURE_AT + engine::Vector3{0, 0.9f, SIDE / 2 - 0.3f}, 0.2f)), 0.1f);
}

}  // namespace
}  // namespace frontend_test
