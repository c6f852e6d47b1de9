#include "frontend/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Math.h"

namespace frontend {

namespace {

using engine::Vector3;

struct Tint {
    float r = 1, g = 1, b = 1, amount = 0;
};
constexpr Tint PLAIN{};
Tint Shade(float s) {
    return {s, s, s, 0};
}
Tint Paint(float r, float g, float b, float amount = 1) {
    return {r, g, b, amount};
}

class MeshBuilder {
public:
    MeshData data;

    void Vertex(Vector3 p, Vector3 n, Tint t) {
        data.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.r, t.g, t.b, t.amount}});
    }
    uint16_t Next() const { return static_cast<uint16_t>(data.vertices.size()); }

    // A flat quad a-b-c-d, counter-clockwise seen from its outside.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Tint t) {
        Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        uint16_t i = Next();
        Vertex(a, n, t);
        Vertex(b, n, t);
        Vertex(c, n, t);
        Vertex(d, n, t);
        Push({i, uint16_t(i + 1), uint16_t(i + 2), i, uint16_t(i + 2), uint16_t(i + 3)});
    }
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Tint t) {
        Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        uint16_t i = Next();
        Vertex(a, n, t);
        Vertex(b, n, t);
        Vertex(c, n, t);
        Push({i, uint16_t(i + 1), uint16_t(i + 2)});
    }
    void Box(Vector3 lo, Vector3 hi, Tint t) {
        Vector3 p[8];
        for (int i = 0; i < 8; ++i)
            p[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Quad(p[1], p[3], p[7], p[5], t);  // +x
        Quad(p[0], p[4], p[6], p[2], t);  // -x
        Quad(p[2], p[6], p[7], p[3], t);  // +y
        Quad(p[0], p[1], p[5], p[4], t);  // -y
        Quad(p[4], p[5], p[7], p[6], t);  // +z
        Quad(p[0], p[2], p[3], p[1], t);  // -z
    }
    // A prism of n sides about an axis from a to b, flat-shaded; shade(i) tints side i.
    void Prism(Vector3 a, Vector3 b, float radius, int sides, const std::function<Tint(int)>& shade,
               bool capA, bool capB, Tint capTint) {
        Vector3 axis = (b - a).Normalized();
        Vector3 u = std::fabs(axis.x) < 0.9f ? Vector3::Cross(axis, {1, 0, 0}).Normalized()
                                             : Vector3::Cross(axis, {0, 1, 0}).Normalized();
        Vector3 v = Vector3::Cross(axis, u);
        auto ring = [&](int i) {
            float ang = 2 * engine::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
            return u * (std::cos(ang) * radius) + v * (std::sin(ang) * radius);
        };
        for (int i = 0; i < sides; ++i) {
            Vector3 r0 = ring(i), r1 = ring(i + 1);
            Quad(a + r0, a + r1, b + r1, b + r0, shade(i));
        }
        for (int i = 1; i + 1 < sides; ++i) {
            if (capB) Triangle(b + ring(0), b + ring(i), b + ring(i + 1), capTint);
            if (capA) Triangle(a + ring(0), a + ring(i + 1), a + ring(i), capTint);
        }
    }
    // A smooth sphere; paint(p) may colour parts of it by position.
    void Sphere(Vector3 c, float radius, int slices, int stacks, const std::function<Tint(Vector3)>& paint) {
        uint16_t first = Next();
        for (int s = 0; s <= stacks; ++s) {
            float phi = engine::PI * static_cast<float>(s) / static_cast<float>(stacks);
            for (int k = 0; k <= slices; ++k) {
                float th = 2 * engine::PI * static_cast<float>(k) / static_cast<float>(slices);
                Vector3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
                Vertex(c + n * radius, n, paint(n));
            }
        }
        int row = slices + 1;
        for (int s = 0; s < stacks; ++s)
            for (int k = 0; k < slices; ++k) {
                auto i0 = static_cast<uint16_t>(first + s * row + k), i1 = static_cast<uint16_t>(i0 + 1);
                auto i2 = static_cast<uint16_t>(i0 + row), i3 = static_cast<uint16_t>(i2 + 1);
                Push({i0, i1, i2, i1, i3, i2});
            }
    }

private:
    void Push(std::initializer_list<uint16_t> idx) { data.indices.insert(data.indices.end(), idx); }
};

MeshData Finish(MeshBuilder& b) {
    float r = 0;
    for (auto& v : b.data.vertices)
        r = std::max(r, std::sqrt(v.position[0] * v.position[0] + v.position[1] * v.position[1] +
                                  v.position[2] * v.position[2]));
    b.data.radius = r;
    return std::move(b.data);
}

void Cube(MeshBuilder& b) {
    b.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, PLAIN);
}

// One segment of the column, along x: a twelve-sided log with darker rims where segments meet
// and bark stripes, so the turning column reads as turning.
void Trunk(MeshBuilder& b) {
    auto bark = [](int i) { return Shade(i % 2 ? 0.93f : 1.0f); };
    auto rim = [](int) { return Shade(0.78f); };
    Tint wood = Paint(0.93f, 0.82f, 0.62f, 0.55f);
    b.Prism({-0.5f, 0, 0}, {-0.44f, 0, 0}, 0.5f, 12, rim, true, false, wood);
    b.Prism({-0.44f, 0, 0}, {0.44f, 0, 0}, 0.5f, 12, bark, false, false, PLAIN);
    b.Prism({0.44f, 0, 0}, {0.5f, 0, 0}, 0.5f, 12, rim, false, true, wood);
}

// A coin standing face-on to a camera that looks along +z: a disc with a darker rim and a
// raised lighter centre on both faces.
void Coin(MeshBuilder& b) {
    b.Prism(
        {0, 0, -0.06f}, {0, 0, 0.06f}, 0.35f, 20, [](int) { return Shade(0.8f); }, true, true, PLAIN);
    b.Prism(
        {0, 0, 0.06f}, {0, 0, 0.08f}, 0.24f, 20, [](int) { return Shade(0.9f); }, false, true, Shade(1.15f));
    b.Prism(
        {0, 0, -0.08f}, {0, 0, -0.06f}, 0.24f, 20, [](int) { return Shade(0.9f); }, true, false,
        Shade(1.15f));
}

// A cut gem: a flat table, a crown down to the girdle and a pointed pavilion, facets shaded in turn.
void Diamond(MeshBuilder& b) {
    const int n = 8;
    auto at = [](int i, float r, float y) {
        float a = 2 * engine::PI * static_cast<float>(i) / n;
        return Vector3{std::cos(a) * r, y, std::sin(a) * r};
    };
    Vector3 apex{0, -0.38f, 0}, tableC{0, 0.24f, 0};
    for (int i = 0; i < n; ++i) {
        Tint s = Shade(i % 2 ? 0.82f : 1.05f);
        Vector3 g0 = at(i, 0.32f, 0.08f), g1 = at(i + 1, 0.32f, 0.08f);
        Vector3 t0 = at(i, 0.18f, 0.24f), t1 = at(i + 1, 0.18f, 0.24f);
        b.Quad(g0, t0, t1, g1, s);
        b.Triangle(g0, g1, apex, Shade(i % 2 ? 0.7f : 0.9f));
        b.Triangle(tableC, t1, t0, Shade(1.2f));
    }
}

// A wrapped box with a light ribbon both ways and a bow on top.
void Gift(MeshBuilder& b) {
    Tint ribbon = Paint(1.0f, 0.96f, 0.85f, 0.85f);
    b.Box({-0.3f, -0.3f, -0.3f}, {0.3f, 0.22f, 0.3f}, PLAIN);
    b.Box({-0.33f, 0.2f, -0.33f}, {0.33f, 0.3f, 0.33f}, Shade(0.85f));  // lid
    b.Box({-0.07f, -0.31f, -0.34f}, {0.07f, 0.31f, 0.34f}, ribbon);
    b.Box({-0.34f, -0.31f, -0.07f}, {0.34f, 0.31f, 0.07f}, ribbon);
    b.Box({-0.17f, 0.3f, -0.05f}, {-0.02f, 0.42f, 0.05f}, ribbon);
    b.Box({0.02f, 0.3f, -0.05f}, {0.17f, 0.42f, 0.05f}, ribbon);
}

// A glossy orb with a light band about its middle.
void PowerUp(MeshBuilder& b) {
    b.Sphere({0, 0, 0}, 0.3f, 18, 12, [](Vector3 n) {
        if (std::fabs(n.y) < 0.16f) return Paint(1, 1, 1, 0.8f);
        return n.y > 0.55f ? Shade(1.18f) : PLAIN;
    });
}

// The rider: feet, a round body, a head with eyes on its forward (+z) side; about 1 unit tall,
// centred on its origin.
void Figure(MeshBuilder& b) {
    Tint dark = Paint(0.1f, 0.1f, 0.12f);
    b.Box({-0.2f, -0.5f, -0.1f}, {-0.04f, -0.36f, 0.14f}, dark);
    b.Box({0.04f, -0.5f, -0.1f}, {0.2f, -0.36f, 0.14f}, dark);
    b.Prism(
        {0, -0.38f, 0}, {0, 0.12f, 0}, 0.25f, 14, [](int i) { return Shade(i % 2 ? 0.95f : 1.0f); }, true,
        true, Shade(1.05f));
    b.Sphere({0, 0.3f, 0}, 0.2f, 16, 10, [](Vector3) { return Shade(1.08f); });
    b.Box({-0.1f, 0.3f, 0.17f}, {-0.04f, 0.38f, 0.21f}, dark);
    b.Box({0.04f, 0.3f, 0.17f}, {0.1f, 0.38f, 0.21f}, dark);
}

// A laser shot: a bright bar along x.
void Shot(MeshBuilder& b) {
    b.Box({-0.3f, -0.04f, -0.04f}, {0.3f, 0.04f, 0.04f}, Paint(1, 1, 1, 0.45f));
}

void Sphere(MeshBuilder& b) {
    b.Sphere({0, 0, 0}, 0.5f, 20, 14, [](Vector3) { return PLAIN; });
}
void Cylinder(MeshBuilder& b) {
    b.Prism(
        {0, -1, 0}, {0, 1, 0}, 0.5f, 20, [](int) { return PLAIN; }, true, true, PLAIN);
}
void Capsule(MeshBuilder& b) {
    b.Prism(
        {0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, 20, [](int) { return PLAIN; }, false, false, PLAIN);
    b.Sphere({0, 0.5f, 0}, 0.5f, 20, 10, [](Vector3) { return PLAIN; });
    b.Sphere({0, -0.5f, 0}, 0.5f, 20, 10, [](Vector3) { return PLAIN; });
}
// Eight faces, corners 0.5 from the centre on the axes.
void Octahedron(MeshBuilder& b) {
    const Vector3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    const Vector3 ring[4] = {{0.5f, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        Vector3 a = ring[i], c = ring[(i + 1) % 4];
        b.Triangle(a, top, c, Shade(i % 2 ? 0.92f : 1.0f));
        b.Triangle(a, c, bottom, Shade(i % 2 ? 0.82f : 0.9f));
    }
}
// Apex up, 1 unit tall, base of radius 0.5.
void Cone(MeshBuilder& b) {
    const int n = 20;
    const Vector3 apex{0, 0.5f, 0}, base{0, -0.5f, 0};
    auto at = [](int i) {
        float a = 2 * engine::PI * static_cast<float>(i) / n;
        return Vector3{std::cos(a) * 0.5f, -0.5f, std::sin(a) * 0.5f};
    };
    for (int i = 0; i < n; ++i) {
        b.Triangle(at(i), apex, at(i + 1), Shade(i % 2 ? 0.95f : 1.0f));
        b.Triangle(at(i), at(i + 1), base, PLAIN);
    }
}
void Plane(MeshBuilder& b) {
    b.Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, PLAIN);
}
// Faces a camera that looks along +z.
void QuadMesh(MeshBuilder& b) {
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, PLAIN);
}

struct KindEntry {
    const char* name;
    void (*build)(MeshBuilder&);
};
constexpr KindEntry KINDS[] = {
    {"Cube", Cube},     {"Trunk", Trunk},           {"Coin", Coin},       {"Diamond", Diamond},
    {"Gift", Gift},     {"PowerUp", PowerUp},       {"Figure", Figure},   {"Shot", Shot},
    {"Sphere", Sphere}, {"Cylinder", Cylinder},     {"Capsule", Capsule}, {"Plane", Plane},
    {"Quad", QuadMesh}, {"Octahedron", Octahedron}, {"Cone", Cone},
};

}  // namespace

const std::vector<std::string>& MeshLibrary::Kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (auto& k : KINDS) v.emplace_back(k.name);
        return v;
    }();
    return names;
}

int MeshLibrary::KindId(std::string_view kind) {
    const auto& names = Kinds();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == kind) return static_cast<int>(i);
    return 0;
}

MeshData MeshLibrary::Build(int kindId) {
    MeshBuilder b;
    const auto& entry = KINDS[kindId >= 0 && static_cast<size_t>(kindId) < std::size(KINDS) ? kindId : 0];
    entry.build(b);
    return Finish(b);
}

}  // namespace frontend
