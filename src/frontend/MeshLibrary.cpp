#include "frontend/MeshLibrary.h"

#include <algorithm>
#include <cmath>

#include "frontend/MeshBuilder.h"

namespace frontend {

namespace {

using namespace mesh;

void Cube(MeshBuilder& b) {
    b.Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, PLAIN);
}

// One segment of the column, along x: a sixteen-sided log whose sides stand a little in and out
// (ridges of bark, with grain from the shader), darker rims where segments meet and pale wood at
// the ends, so the turning column reads as turning. Kept lean: the column is most of the scene.
void Trunk(MeshBuilder& b) {
    const int sides = 16;
    auto ring = [](int i, float x) {
        float a = 2 * engine::PI * (static_cast<float>(i) + 0.5f) / sides;
        float r = 0.5f * (i % 3 == 0 ? 0.955f : (i % 2 ? 1.0f : 0.975f));
        return Vector3{x, std::cos(a) * r, std::sin(a) * r};
    };
    Tint wood = Paint(0.93f, 0.80f, 0.58f, 0.6f);
    const float xs[4] = {-0.5f, -0.45f, 0.45f, 0.5f};
    for (int band = 0; band < 3; ++band)
        for (int i = 0; i < sides; ++i) {
            float s = band == 1 ? (i % 3 == 0 ? 0.86f : (i % 2 ? 1.0f : 0.94f)) : 0.72f;
            b.Quad(ring(i, xs[band]), ring(i + 1, xs[band]), ring(i + 1, xs[band + 1]), ring(i, xs[band + 1]),
                   Shade(s));
        }
    for (int i = 1; i + 1 < sides; ++i) {
        b.Triangle(ring(0, 0.5f), ring(i, 0.5f), ring(i + 1, 0.5f), wood);
        b.Triangle(ring(0, -0.5f), ring(i + 1, -0.5f), ring(i, -0.5f), wood);
    }
    b.data.bark = 1;
}

// A coin standing face-on to a camera that looks along +z: a thick rim, a raised field and a star
// on both faces; polished. Lean: a run shows dozens of them.
void Coin(MeshBuilder& b) {
    b.Prism(
        {0, 0, -0.07f}, {0, 0, 0.07f}, 0.36f, 14, [](int i) { return Shade(i % 2 ? 0.82f : 0.92f); }, false,
        false, PLAIN);
    const Tint field = Shade(1.08f), star = Paint(1, 0.95f, 0.7f, 0.5f);
    for (float side : {1.0f, -1.0f}) {
        float z = 0.07f * side, zs = 0.085f * side;
        auto at = [&](int i, float r, float depth) {
            float a = 2 * engine::PI * static_cast<float>(i) / 14;
            return Vector3{std::sin(a) * r, std::cos(a) * r, depth};
        };
        // The rim's face, then the raised field inside it: a ring of quads and a flat disc.
        for (int i = 0; i < 14; ++i) {
            Vector3 o0 = at(i, 0.36f, z), o1 = at(i + 1, 0.36f, z), i0 = at(i, 0.27f, zs),
                    i1 = at(i + 1, 0.27f, zs);
            if (side > 0)
                b.Quad(o0, i0, i1, o1, Shade(0.9f));
            else
                b.Quad(o0, o1, i1, i0, Shade(0.9f));
        }
        for (int i = 1; i + 1 < 14; ++i)
            if (side > 0)
                b.Triangle(at(0, 0.27f, zs), at(i + 1, 0.27f, zs), at(i, 0.27f, zs), field);
            else
                b.Triangle(at(0, 0.27f, zs), at(i, 0.27f, zs), at(i + 1, 0.27f, zs), field);
        // A five-pointed star on the field: both windings, it is thin enough to be seen from either side.
        for (int i = 0; i < 5; ++i) {
            float a0 = 2 * engine::PI * static_cast<float>(i) / 5, a1 = a0 + engine::PI / 5,
                  a2 = a0 - engine::PI / 5;
            float zz = 0.09f * side;
            Vector3 tip{std::sin(a0) * 0.17f, std::cos(a0) * 0.17f, zz};
            Vector3 l{std::sin(a1) * 0.07f, std::cos(a1) * 0.07f, zz},
                r{std::sin(a2) * 0.07f, std::cos(a2) * 0.07f, zz};
            Vector3 mid{0, 0, zz};
            b.Triangle(r, tip, l, star);
            b.Triangle(l, tip, r, star);
            b.Triangle(mid, r, l, star);
            b.Triangle(mid, l, r, star);
        }
    }
    b.data.shine = 1;
    b.data.glow = 0.15f;
}

// The coin as it is seen far down the column, a few pixels wide: the same rim and faces, no star.
void CoinFar(MeshBuilder& b) {
    b.Prism(
        {0, 0, -0.075f}, {0, 0, 0.075f}, 0.36f, 10, [](int i) { return Shade(i % 2 ? 0.82f : 0.92f); }, true,
        true, Shade(1.0f));
    b.data.shine = 1;
    b.data.glow = 0.15f;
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
        Tint s = Shade(i % 2 ? 0.85f : 1.1f);
        Vector3 g0 = at(i, 0.32f, 0.08f), g1 = at(i + 1, 0.32f, 0.08f);
        Vector3 t0 = at(i, 0.18f, 0.24f), t1 = at(i + 1, 0.18f, 0.24f);
        b.Quad(g0, t0, t1, g1, s);
        b.Triangle(g0, g1, apex, Shade(i % 2 ? 0.7f : 0.95f));
        b.Triangle(tableC, t1, t0, Paint(1, 1, 1, 0.35f));
    }
    b.data.shine = 1;
    b.data.glow = 0.25f;
}

// A wrapped box with a light ribbon both ways and a two-loop bow on top.
void Gift(MeshBuilder& b) {
    Tint ribbon = Paint(1.0f, 0.93f, 0.6f, 0.9f);
    b.Box({-0.3f, -0.3f, -0.3f}, {0.3f, 0.2f, 0.3f}, PLAIN);
    b.Box({-0.33f, 0.18f, -0.33f}, {0.33f, 0.3f, 0.33f}, Shade(1.08f));  // lid
    b.Box({-0.07f, -0.31f, -0.34f}, {0.07f, 0.31f, 0.34f}, ribbon);
    b.Box({-0.34f, -0.31f, -0.07f}, {0.34f, 0.31f, 0.07f}, ribbon);
    for (float side : {-1.0f, 1.0f})
        b.Ellipsoid({side * 0.1f, 0.38f, 0}, {0.1f, 0.07f, 0.05f}, 10, 6, [&](Vector3) { return ribbon; });
    b.Sphere({0, 0.33f, 0}, 0.05f, 8, 5, [&](Vector3) { return ribbon; });
    b.data.shine = 0.3f;
}

// A glossy orb with a light band about its middle.
void PowerUp(MeshBuilder& b) {
    b.Sphere({0, 0, 0}, 0.3f, 18, 12, [](Vector3 n) {
        if (std::fabs(n.y) < 0.16f) return Paint(1, 1, 1, 0.8f);
        return n.y > 0.55f ? Shade(1.18f) : PLAIN;
    });
    b.data.shine = 0.8f;
    b.data.glow = 0.2f;
}

// The black cube: a dark core inside a glowing swirl, a hole that swallows what comes near.
void BlackHole(MeshBuilder& b) {
    b.Sphere({0, 0, 0}, 0.3f, 16, 10, [](Vector3) { return Paint(0.02f, 0.0f, 0.05f); });
    const int n = 28;
    for (int arm = 0; arm < 2; ++arm)
        for (int i = 0; i < n; ++i) {
            float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
            auto at = [&](float t) {
                float a = 2 * engine::PI * (t * 1.2f + arm * 0.5f);
                float r = 0.32f + 0.22f * t;
                return Vector3{std::cos(a) * r, 0.02f * std::sin(a * 3), std::sin(a) * r};
            };
            float glow = 1 - t0;
            Tint tint = Paint(0.55f + 0.45f * glow, 0.25f + 0.3f * glow, 1.0f, 1);
            b.Prism(
                at(t0), at(t1), 0.035f * (1.2f - t0), 5, [&](int) { return tint; }, false, false, tint);
        }
    b.data.glow = 0.45f;  // no shine: nothing glints on a hole
}

// The colour cube: a white frame with each face a different branch colour, that the item's own
// cycling tints; it hands out new colours.
void ColorCubeMesh(MeshBuilder& b) {
    const Tint faces[6] = {Paint(0.18f, 0.49f, 0.96f, 0.75f), Paint(0.2f, 0.78f, 0.35f, 0.75f),
                           Paint(1.0f, 0.55f, 0.1f, 0.75f),   Paint(1.0f, 0.84f, 0.04f, 0.75f),
                           Paint(0.18f, 0.49f, 0.96f, 0.75f), Paint(1.0f, 0.55f, 0.1f, 0.75f)};
    const float h = 0.5f, f = 0.36f, o = 0.505f;
    b.Box({-h, -h, -h}, {h, h, h}, Paint(1, 1, 1, 0.7f));
    // Coloured panels on each face, inside the frame.
    b.Quad({o, -f, -f}, {o, f, -f}, {o, f, f}, {o, -f, f}, faces[0]);
    b.Quad({-o, -f, -f}, {-o, -f, f}, {-o, f, f}, {-o, f, -f}, faces[1]);
    b.Quad({-f, o, -f}, {-f, o, f}, {f, o, f}, {f, o, -f}, faces[2]);
    b.Quad({-f, -o, -f}, {f, -o, -f}, {f, -o, f}, {-f, -o, f}, faces[3]);
    b.Quad({-f, -f, o}, {f, -f, o}, {f, f, o}, {-f, f, o}, faces[4]);
    b.Quad({-f, -f, -o}, {-f, f, -o}, {f, f, -o}, {f, -f, -o}, faces[5]);
    b.data.shine = 0.5f;
    b.data.glow = 0.2f;
}

// The laser cube: a dark armoured box with a glowing lens on each of its four sides about x
// (where the shots come from) in the material's colour.
void LaserCube(MeshBuilder& b) {
    Tint armour = Paint(0.16f, 0.17f, 0.2f, 0.85f);
    b.Box({-0.45f, -0.45f, -0.45f}, {0.45f, 0.45f, 0.45f}, armour);
    b.Prism(
        {-0.5f, 0, 0}, {0.5f, 0, 0}, 0.22f, 12, [](int) { return Shade(1.2f); }, true, true, Shade(1.3f));
    for (Vector3 d : {Vector3{0, 1, 0}, Vector3{0, -1, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1}})
        b.Prism(
            d * 0.44f, d * 0.56f, 0.14f, 10, [](int) { return Shade(1.3f); }, false, true,
            Paint(1, 1, 1, 0.5f));
    b.data.shine = 0.7f;
    b.data.glow = 0.35f;
}

// A laser shot: a bright bar along x with a white-hot core.
void Shot(MeshBuilder& b) {
    b.Box({-0.3f, -0.05f, -0.05f}, {0.3f, 0.05f, 0.05f}, Paint(1, 1, 1, 0.3f));
    b.Box({-0.36f, -0.025f, -0.025f}, {0.36f, 0.025f, 0.025f}, Paint(1, 1, 1, 0.9f));
    b.data.glow = 0.9f;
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
void ConeMesh(MeshBuilder& b) {
    b.Cone({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, 20, PLAIN);
}
void Plane(MeshBuilder& b) {
    b.Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, PLAIN);
}
// Faces a camera that looks along +z.
void QuadMesh(MeshBuilder& b) {
    b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, PLAIN);
}
void FigureMesh(MeshBuilder& b) {
    Figure(b, 0);
}

// What a kind throws into the sun's shadow map. The shadows are soft, so a few dozen triangles
// of stand-in throw the same shadow as a detailed mesh at a fraction of the vertex work.
// A stand-in stays inside the mesh it stands for: where it reached out of the mesh's surface, the
// mesh would lie in its own stand-in's shadow.
enum class Caster {
    Own,   // its own mesh: already lean, or (figures) too irregular for a simple stand-in
    Blob,  // an ellipsoid within its bounding box
    Log,   // a plain eight-sided log along x, inside the trunk's ridges
};

struct KindEntry {
    const char* name;
    void (*build)(MeshBuilder&);
    Caster caster;
};
constexpr KindEntry KINDS[] = {
    {"Cube", Cube, Caster::Own},
    {"Trunk", Trunk, Caster::Log},
    {"Coin", Coin, Caster::Blob},
    {"Diamond", Diamond, Caster::Own},
    {"Gift", Gift, Caster::Blob},
    {"PowerUp", PowerUp, Caster::Blob},
    {"Figure", FigureMesh, Caster::Own},
    {"Shot", Shot, Caster::Own},
    {"Sphere", Sphere, Caster::Blob},
    {"Cylinder", Cylinder, Caster::Blob},
    {"Capsule", Capsule, Caster::Blob},
    {"Plane", Plane, Caster::Own},
    {"Quad", QuadMesh, Caster::Own},
    {"Octahedron", Octahedron, Caster::Own},
    {"Cone", ConeMesh, Caster::Own},
    {"BranchLimbBase", BranchLimbBase, Caster::Own},
    {"BranchLimbMid", BranchLimbMid, Caster::Own},
    {"BranchLimbEnd", BranchLimbEnd, Caster::Own},
    {"BranchKnot", BranchKnot, Caster::Own},
    {"BranchSprigUp", BranchSprigUp, Caster::Blob},
    {"BranchSprigDown", BranchSprigDown, Caster::Blob},
    {"BranchLeaf", BranchLeaf, Caster::Blob},
    {"BlackHole", BlackHole, Caster::Blob},
    {"ColorCube", ColorCubeMesh, Caster::Own},
    {"LaserCube", LaserCube, Caster::Blob},
    {"CoinFar", CoinFar, Caster::Own},
};
constexpr int FIXED_KINDS = static_cast<int>(std::size(KINDS));

}  // namespace

const std::vector<std::string>& MeshLibrary::Kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (auto& k : KINDS) v.emplace_back(k.name);
        for (int s = 0; s < FigureStyleCount(); ++s) v.emplace_back(FigureStyleName(s));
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

std::vector<MeshData> MeshLibrary::BuildAll() {
    std::vector<MeshData> all;
    for (size_t k = 0; k < Kinds().size(); ++k) all.push_back(Build(static_cast<int>(k)));
    return all;
}

namespace {

int KnownKind(int kindId) {
    return kindId < 0 || kindId >= static_cast<int>(MeshLibrary::Kinds().size()) ? 0 : kindId;
}

// An ellipsoid a little inside a mesh's bounding box, so that it stays within the rounded meshes it
// stands for; it bobs with the body when the mesh does.
MeshData Blob(const MeshData& mesh) {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool rigged = false;
    for (const MeshVertex& v : mesh.vertices) {
        Vector3 p{v.position[0], v.position[1], v.position[2]};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        rigged = rigged || v.rig[1] > 0;
    }
    MeshBuilder b;
    b.body = rigged ? 1.0f : 0.0f;
    if (!mesh.vertices.empty())
        b.Ellipsoid((lo + hi) * 0.5f, (hi - lo) * 0.5f, 6, 4, [](Vector3) { return PLAIN; });
    return Finish(b);
}

}  // namespace

MeshData MeshLibrary::Build(int kindId) {
    MeshBuilder b;
    kindId = KnownKind(kindId);
    if (kindId < FIXED_KINDS)
        KINDS[kindId].build(b);
    else
        Figure(b, kindId - FIXED_KINDS);
    return Finish(b);
}

int MeshLibrary::FarKind(int kindId) {
    static const int coin = KindId("Coin"), coinFar = KindId("CoinFar");
    return kindId == coin ? coinFar : kindId;
}

namespace {
Caster CasterOf(int kindId) {
    kindId = KnownKind(kindId);
    return kindId < FIXED_KINDS ? KINDS[kindId].caster : Caster::Own;
}
}  // namespace

bool MeshLibrary::CastsOwnMesh(int kindId) {
    return CasterOf(kindId) == Caster::Own;
}

MeshData MeshLibrary::BuildShadowCaster(int kindId) {
    return BuildShadowCaster(kindId, Build(kindId));
}

MeshData MeshLibrary::BuildShadowCaster(int kindId, const MeshData& mesh) {
    Caster caster = CasterOf(kindId);
    if (caster == Caster::Own) return mesh;
    if (caster == Caster::Blob) return Blob(mesh);
    MeshBuilder b;
    b.Prism(
        {-0.5f, 0, 0}, {0.5f, 0, 0}, 0.46f, 8, [](int) { return PLAIN; }, true, true, PLAIN);
    return Finish(b);
}

}  // namespace frontend
