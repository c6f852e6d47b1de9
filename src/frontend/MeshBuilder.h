#pragma once
// The building blocks the mesh library makes its meshes from: flat quads and triangles, boxes,
// prisms, cones and smooth ellipsoids, each vertex with its tint and its rig weights.
#include <functional>
#include <initializer_list>

#include "engine/Math.h"
#include "frontend/MeshLibrary.h"

namespace frontend::mesh {

using engine::Vector3;

struct Tint {
    float r = 1, g = 1, b = 1, amount = 0;
};
inline constexpr Tint PLAIN{};
// Shaded in the material's colour.
inline Tint Shade(float s) {
    return {s, s, s, 0};
}
// Painted in a fixed colour (amount 1), or partly (the rest is the material's colour).
inline Tint Paint(float r, float g, float b, float amount = 1) {
    return {r, g, b, amount};
}

class MeshBuilder {
public:
    MeshData data;
    // Rig weights given to every vertex made from now on (see MeshVertex::rig).
    float swing = 0, body = 0;

    void Vertex(Vector3 p, Vector3 n, Tint t) {
        data.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.r, t.g, t.b, t.amount}, {swing, body}});
    }
    uint16_t Next() const { return static_cast<uint16_t>(data.vertices.size()); }
    void Push(std::initializer_list<uint16_t> idx) { data.indices.insert(data.indices.end(), idx); }

    // A flat quad a-b-c-d, counter-clockwise seen from its outside.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Tint t);
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Tint t);
    void Box(Vector3 lo, Vector3 hi, Tint t);
    // A prism of n sides about an axis from a to b, flat-shaded; shade(i) tints side i.
    void Prism(Vector3 a, Vector3 b, float radius, int sides, const std::function<Tint(int)>& shade,
               bool capA, bool capB, Tint capTint);
    // A cone from a base disc about `base` to `apex`, flat-shaded sides.
    void Cone(Vector3 base, Vector3 apex, float radius, int sides, Tint t, bool cap = true);
    // A smooth ellipsoid with radii r; paint(n) may colour parts of it by the unit direction n.
    void Ellipsoid(Vector3 c, Vector3 r, int slices, int stacks, const std::function<Tint(Vector3)>& paint);
    void Sphere(Vector3 c, float radius, int slices, int stacks, const std::function<Tint(Vector3)>& paint) {
        Ellipsoid(c, {radius, radius, radius}, slices, stacks, paint);
    }
};

// The radius of the bounding sphere and the data, ready to upload.
MeshData Finish(MeshBuilder& b);

// A branch's cubes, in MeshBranches.cpp: each draws its part of one tapered limb with sprigs and a
// crown, in the space of the cube that carries it.
void BranchLimbBase(MeshBuilder& b);
void BranchLimbMid(MeshBuilder& b);
void BranchLimbEnd(MeshBuilder& b);
void BranchKnot(MeshBuilder& b);
void BranchSprigUp(MeshBuilder& b);
void BranchSprigDown(MeshBuilder& b);
void BranchLeaf(MeshBuilder& b);

// The rider and the fifteen characters' looks, in MeshFigures.cpp: feet at y = 0, about 1.1 tall,
// facing +z.
void Figure(MeshBuilder& b, int style);
int FigureStyleCount();
const char* FigureStyleName(int style);

}  // namespace frontend::mesh
