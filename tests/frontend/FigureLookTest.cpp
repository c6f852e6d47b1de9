// The characters' looks drawn side by side, facing the camera: every one wears the player's colour
// as its main colour, no two have the same silhouette, and the feet stride as the figure runs.
#include <gtest/gtest.h>

#include <array>

#include "OffscreenFixture.h"
#include "engine/Rendering.h"
#include "frontend/MeshLibrary.h"

namespace frontend_test {
namespace {

constexpr int COLUMNS = 5, ROWS = 3;
const engine::Color PLAYER_COLOR{0.95f, 0.35f, 0.15f, 1};
const engine::Color BACKGROUND{0.2f, 0.3f, 0.45f, 1};

std::vector<std::string> FigureKinds() {
    std::vector<std::string> v;
    for (const std::string& k : frontend::MeshLibrary::Kinds())
        if (k.rfind("Figure", 0) == 0 && k != "Figure") v.push_back(k);
    return v;
}

class FigureLookTest : public OffscreenTest {
protected:
    void SetUp() override {
        engine::World::BuildScope scope(world);
        auto& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -11});  // well before the fog
        camera = &cam.AddComponent<engine::Camera>();
        camera->fieldOfView = 55;
        camera->backgroundColor = BACKGROUND;
        player = &world.GetMaterial("Player");
        player->SetColor("_BaseColor", PLAYER_COLOR);
        std::vector<std::string> kinds = FigureKinds();
        for (size_t i = 0; i < kinds.size(); ++i) {
            auto& go = world.CreateObject(kinds[i]);
            go.transform().SetPosition(Cell(i));
            // Turned to face the camera, as on the customize screen.
            go.transform().SetRotation(engine::Quaternion::AngleAxis(180, {0, 1, 0}));
            auto& r = go.AddComponent<engine::MeshRenderer>();
            r.mesh = kinds[i];
            r.sharedMaterial = player;
            figures.push_back(&go);
        }
    }
    static engine::Vector3 Cell(size_t i) {
        return {(static_cast<float>(i % COLUMNS) - 2) * 1.2f,
                (1 - static_cast<float>(i / COLUMNS)) * 1.8f - 0.55f, 0};
    }
    // Whether each pixel of a figure's cell is not the sky, on a grid of the cell.
    std::vector<bool> Mask(const Picture& p, size_t i) { return MaskAt(p, Cell(i)); }
    std::vector<bool> MaskAt(const Picture& p, engine::Vector3 c) {
        engine::Vector3 lo = camera->WorldToScreenPoint(c + engine::Vector3{-0.6f, -0.1f, 0});
        engine::Vector3 hi = camera->WorldToScreenPoint(c + engine::Vector3{0.6f, 1.45f, 0});
        std::vector<bool> mask;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 30; ++x) {
                float px = lo.x + (hi.x - lo.x) * (static_cast<float>(x) + 0.5f) / 30;
                float py = lo.y + (hi.y - lo.y) * (static_cast<float>(y) + 0.5f) / 40;
                engine::Color at = p.At(px, py);
                mask.push_back(ColorDistance(at, Sky(p, py)) > 0.06f);
            }
        return mask;
    }
    engine::Color Sky(const Picture& p, float y) {
        frontend::SceneLookReader reader;
        return reader.Read(world, BACKGROUND).SkyAt(y / static_cast<float>(p.height));
    }

    engine::World world{1};
    engine::Camera* camera = nullptr;
    engine::Material* player = nullptr;
    std::vector<engine::GameObject*> figures;
};

// Hue-like: the colour with its brightness taken out, so lit and shaded body parts compare alike.
std::array<float, 3> Chroma(engine::Color c) {
    float sum = c.r + c.g + c.b + 1e-4f;
    return {c.r / sum, c.g / sum, c.b / sum};
}

TEST_F(FigureLookTest, EveryCharacterWearsThePlayersColourAsItsMainColour) {
    ASSERT_EQ(figures.size(), 15u);
    Picture p = Draw(world);
    std::array<float, 3> want = Chroma(PLAYER_COLOR);
    for (size_t i = 0; i < figures.size(); ++i) {
        engine::Vector3 c = Cell(i);
        engine::Vector3 lo = camera->WorldToScreenPoint(c + engine::Vector3{-0.6f, -0.1f, 0});
        engine::Vector3 hi = camera->WorldToScreenPoint(c + engine::Vector3{0.6f, 1.45f, 0});
        int figure = 0, body = 0;
        for (float y = lo.y; y < hi.y; y += 1)
            for (float x = lo.x; x < hi.x; x += 1) {
                engine::Color at = p.At(x, y);
                if (ColorDistance(at, Sky(p, y)) < 0.06f) continue;
                ++figure;
                std::array<float, 3> ch = Chroma(at);
                if (std::fabs(ch[0] - want[0]) + std::fabs(ch[1] - want[1]) + std::fabs(ch[2] - want[2]) <
                    0.12f)
                    ++body;
            }
        EXPECT_GT(figure, 400) << figures[i]->name;
        EXPECT_GT(body * 10, figure * 6) << figures[i]->name << ": " << body << " of " << figure;
    }
}

TEST_F(FigureLookTest, NoTwoCharactersShareASilhouette) {
    Picture p = Draw(world);
    std::vector<std::vector<bool>> masks;
    for (size_t i = 0; i < figures.size(); ++i) masks.push_back(Mask(p, i));
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0;
            for (size_t k = 0; k < masks[a].size(); ++k) differ += masks[a][k] != masks[b][k];
            // Of 1,200 samples over the figure's cell, a good number tell the two apart.
            EXPECT_GT(differ, 40) << figures[a]->name << " and " << figures[b]->name;
        }
}

TEST_F(FigureLookTest, FeetStrideWithTheDistanceRunAndRepeatEachStride) {
    engine::GameObject* figure = figures[0];
    for (size_t i = 1; i < figures.size(); ++i) figures[i]->SetActive(false);
    figure->transform().SetRotation(engine::Quaternion::AngleAxis(90, {0, 1, 0}));  // side on, running +x
    auto feetAt = [&](float x) {
        camera->transform().SetPosition({x, 0, -11});
        figure->transform().SetPosition({x, -0.4f, 0});
        return MaskAt(Draw(world), {x, -0.4f, 0});
    };
    // The feet sit in the lowest tenth of the cell; a quarter stride later they have moved, a whole
    // stride later they are back where they were.
    auto feet = [](const std::vector<bool>& m) { return std::vector<bool>(m.begin(), m.begin() + 30 * 6); };
    auto differ = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        int n = 0;
        for (size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
        return n;
    };
    Draw(world);  // the very first frame is drawn without smoothing: all three compared ones alike
    std::vector<bool> start = feet(feetAt(0.0f)), quarter = feet(feetAt(0.4f)), whole = feet(feetAt(1.6f));
    EXPECT_GT(differ(start, quarter), 4);
    EXPECT_LE(differ(start, whole), 1);
}

}  // namespace
}  // namespace frontend_test
