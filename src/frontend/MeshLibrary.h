#pragma once
// The game's meshes, made by code: one per mesh kind a MeshRenderer names ("Cube", "Trunk",
// "Coin", "Diamond", "Gift", "PowerUp", "Figure" and the fifteen "Figure<Name>" looks of the
// characters, the branch's parts ("BranchLimbBase", "BranchLimbMid", "BranchLimbEnd", "BranchKnot",
// "BranchSprigUp", "BranchSprigDown", "BranchLeaf"), "BlackHole", "ColorCube", "LaserCube", "Shot" and the
// usual primitives). An unknown kind is drawn as a cube. Triangles wind counter-clockwise seen from outside.
// Sizes are those of the common engine primitives: a unit cube, a sphere 1 across, a cylinder and a capsule 1
// across and 2 tall, a plane 10 x 10; "Octahedron" and "Cone" are 1 tall.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct MeshVertex {
    float position[3];
    float normal[3];
    // rgb and an amount: the drawn colour is mix(baseColor * rgb, rgb, amount), so details can be
    // shaded (amount 0) or painted in a fixed colour (amount 1) whatever the material says.
    float tint[4];
    // How the vertex moves with a figure's stride: rig[0] is +1 on the left foot and -1 on the
    // right (they swing in turn), rig[1] is 1 on what bobs and breathes with the body.
    float rig[2];
};

// A mesh ready for upload: triangles as indices into the vertices.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    float radius = 0;  // of the bounding sphere about the origin
    // How the kind takes the light: a highlight and rim for metal and gems (0 matt, 1 polished),
    // a glow that lighting and shadow do not darken (0..1), and bark grain (0 none, 1 full).
    float shine = 0, glow = 0, bark = 0;
};

class MeshLibrary {
public:
    // The kinds made by code, in the order of their ids; id 0 is the cube (also the fallback).
    static const std::vector<std::string>& Kinds();
    // The id of a kind name; unknown names give the cube's id 0.
    static int KindId(std::string_view kind);
    // The mesh of a kind id (the cube for an id out of range).
    static MeshData Build(int kindId);
    // Every kind's mesh, in id order (no GL: made on any thread).
    static std::vector<MeshData> BuildAll();
    // The kind drawn instead of kindId beyond FAR_DEPTH, where its detail is smaller than a pixel
    // (the coin's star); kindId itself for kinds that keep their mesh.
    static int FarKind(int kindId);
    static constexpr float FAR_DEPTH = 12.0f;
    // What the kind throws into the sun's shadow map: its own mesh where that is lean, else a
    // stand-in of a few dozen triangles of about its size and shape.
    static MeshData BuildShadowCaster(int kindId);
    // The same from the kind's mesh as Build gave it (saves building it again).
    static MeshData BuildShadowCaster(int kindId, const MeshData& mesh);
    // Whether the kind's shadow caster is its mesh itself (nothing of its own to upload).
    static bool CastsOwnMesh(int kindId);
};

}  // namespace frontend
