// A branch's looks. A branch is 24 cubes (the game crumbles, recolours and pulls them one by one),
// 2 across x, 3 across y and 4 layers out along +z, each cube 0.3 units. So that together they read
// as one tapered limb with leafy sprigs and a crown rather than a bundle of sticks, each cube draws
// its own part of that branch, in its own space (one unit is one cube):
// - the limb, layer by layer ("BranchLimbBase", "BranchLimbMid", "BranchLimbEnd"), is carried by
//   the cube of the middle row half a cube to -x of the branch's axis;
// - its neighbour on +x carries a knot in the bark ("BranchKnot");
// - the cubes above and below the limb carry sprigs that grow from it ("BranchSprigUp",
//   "BranchSprigDown");
// - the outermost layer is the crown ("BranchLeaf").
// Every part is in the branch's colour (the limb a darker shade, the leaves lighter), so the
// colour stays what the eye reads first and the colour-blind patterns lie on all of it.
#include <cmath>

#include "frontend/MeshBuilder.h"

namespace frontend::mesh {

namespace {

constexpr float CUBE = 0.3f;     // units of branch per cube
constexpr float NEAR_Z = 0.05f;  // where the first layer starts, out from the trunk's side
constexpr float AXIS_X = 0.5f;   // the limb's axis, seen from the cube that carries it
constexpr int LIMB_SIDES = 8;

// The limb's radius in branch units at a distance z out from the side point: flared where it
// grows from the trunk, thinning toward the crown.
float LimbRadius(float z) {
    float r = 0.19f - 0.05f * (z - 0.35f) / 0.65f;
    if (z < 0.35f) r += 0.08f * (0.35f - z) / 0.43f;
    return r;
}

// One layer's piece of the limb, from z0 to z1 in branch units out from the side point, in the
// space of the cube of layer `layer`; ridged bark in alternating shades, closed at both ends.
void LimbPiece(MeshBuilder& b, int layer, float z0, float z1) {
    float centre = NEAR_Z + (static_cast<float>(layer) + 0.5f) * CUBE;
    auto at = [&](int i, float z) {
        float a = 2 * engine::PI * static_cast<float>(i) / LIMB_SIDES;
        float r = LimbRadius(z) / CUBE * (i % 2 ? 0.93f : 1.0f);
        return Vector3{AXIS_X + std::cos(a) * r, std::sin(a) * r, (z - centre) / CUBE};
    };
    for (int i = 0; i < LIMB_SIDES; ++i)
        b.Quad(at(i, z0), at(i + 1, z0), at(i + 1, z1), at(i, z1), Shade(i % 2 ? 0.74f : 0.84f));
    for (int i = 1; i + 1 < LIMB_SIDES; ++i) {
        b.Triangle(at(0, z1), at(i, z1), at(i + 1, z1), Shade(0.9f));
        b.Triangle(at(0, z0), at(i + 1, z0), at(i, z0), Shade(0.7f));
    }
}

Tint Leafy(Vector3 n) {
    return n.y > 0.3f ? Shade(1.15f) : (n.y < -0.4f ? Shade(0.88f) : Shade(1.02f));
}

// A thin stalk from inside the limb out and toward the tip, ending in a clump of two leaves;
// `up` is +1 above the limb, -1 below it.
void Sprig(MeshBuilder& b, float up) {
    b.Prism(
        {0, -0.55f * up, -0.3f}, {0, 0.25f * up, 0.3f}, 0.09f, 5, [](int) { return Shade(0.72f); }, false,
        false, PLAIN);
    b.Ellipsoid({0, 0.38f * up, 0.45f}, {0.4f, 0.28f, 0.52f}, 6, 4, Leafy);
    b.Ellipsoid({0.22f, 0.12f * up, 0.12f}, {0.24f, 0.2f, 0.26f}, 5, 3, Leafy);
}

}  // namespace

void BranchLimbBase(MeshBuilder& b) {
    LimbPiece(b, 0, -0.08f, NEAR_Z + CUBE);
}
void BranchLimbMid(MeshBuilder& b) {
    LimbPiece(b, 1, NEAR_Z + CUBE, NEAR_Z + 2 * CUBE);
}
// Runs on into the crown, which hides where it ends.
void BranchLimbEnd(MeshBuilder& b) {
    LimbPiece(b, 2, NEAR_Z + 2 * CUBE, NEAR_Z + 3.4f * CUBE);
}

// A knot where a twig once grew, on the limb's +x side (the cube's middle is inside the limb).
void BranchKnot(MeshBuilder& b) {
    b.Ellipsoid({0.12f, 0.05f, 0}, {0.34f, 0.3f, 0.42f}, 6, 4,
                [](Vector3 n) { return Shade(n.x > 0.6f ? 0.68f : 0.8f); });
}

void BranchSprigUp(MeshBuilder& b) {
    Sprig(b, 1);
}
void BranchSprigDown(MeshBuilder& b) {
    Sprig(b, -1);
}

// The crown's cubes: a clump of leaves a little larger than the cube, so the outermost layer
// merges into one bushy crown.
void BranchLeaf(MeshBuilder& b) {
    b.Ellipsoid({0, 0, -0.05f}, {0.62f, 0.62f, 0.55f}, 8, 5, Leafy);
    b.Ellipsoid({0.25f, 0.2f, 0.22f}, {0.34f, 0.34f, 0.34f}, 6, 4, Leafy);
    b.Ellipsoid({-0.22f, -0.16f, 0.25f}, {0.3f, 0.3f, 0.3f}, 6, 4, Leafy);
    b.data.shine = 0.15f;
}

}  // namespace frontend::mesh
