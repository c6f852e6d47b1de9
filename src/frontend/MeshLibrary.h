#pragma once
// The game's meshes, made by code: one per mesh kind a MeshRenderer names ("Cube", "Trunk",
// "Coin", "Diamond", "Gift", "PowerUp", "Figure", "Shot" and the usual primitives). An unknown
// kind is drawn as a cube. Triangles wind counter-clockwise seen from outside. Sizes are those of
// the common engine primitives: a unit cube, a sphere 1 across, a cylinder and a capsule 1 across
// and 2 tall, a plane 10 x 10; "Octahedron" and "Cone" are 1 tall.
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
};

// A mesh ready for upload: triangles as indices into the vertices.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    float radius = 0;  // of the bounding sphere about the origin
};

class MeshLibrary {
public:
    // The kinds made by code, in the order of their ids; id 0 is the cube (also the fallback).
    static const std::vector<std::string>& Kinds();
    // The id of a kind name; unknown names give the cube's id 0.
    static int KindId(std::string_view kind);
    // The mesh of a kind id (the cube for an id out of range).
    static MeshData Build(int kindId);
};

}  // namespace frontend
