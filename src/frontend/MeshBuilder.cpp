/*
 * Builds solids by appending to one shared vertex and index list. The shape routines work out
 * corners and winding, then go through Quad and Triangle, which give each flat face its own
 * vertices, while Ellipsoid shares a grid of them for smooth shading. Next has to be read before
 * the vertices it numbers are added. Indices are 16-bit, so a mesh must stay within 65536
 * vertices. Finish comes last, since it moves the data out of the builder.
 */
#include "frontend/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace frontend::mesh {

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Tint t) {
    // The normal comes from a, b and c alone, so d must lie in their plane.
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    uint16_t i = Next();
    Vertex(a, n, t);
    Vertex(b, n, t);
    Vertex(c, n, t);
    Vertex(d, n, t);
    Push({i, uint16_t(i + 1), uint16_t(i + 2), i, uint16_t(i + 2), uint16_t(i + 3)});
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Tint t) {
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    uint16_t i = Next();
    Vertex(a, n, t);
    Vertex(b, n, t);
    Vertex(c, n, t);
    Push({i, uint16_t(i + 1), uint16_t(i + 2)});
}

void MeshBuilder::Box(Vector3 lo, Vector3 hi, Tint t) {
    Vector3 p[8];
    // Bits 0, 1 and 2 of i pick hi for x, y and z: p[5] is {hi.x, lo.y, hi.z}. Swapping lo and hi
    // on one axis would turn the faces inside out.
    for (int i = 0; i < 8; ++i) p[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    Quad(p[1], p[3], p[7], p[5], t);  // +x
    Quad(p[0], p[4], p[6], p[2], t);  // -x
    Quad(p[2], p[6], p[7], p[3], t);  // +y
    Quad(p[0], p[1], p[5], p[4], t);  // -y
    Quad(p[4], p[5], p[7], p[6], t);  // +z
    Quad(p[0], p[2], p[3], p[1], t);  // -z
}

namespace {

// Two unit vectors across an axis.
void Across(Vector3 axis, Vector3& u, Vector3& v) {
    // An axis close to x would make this cross product nearly zero, so y takes over from 0.9 on.
    u = std::fabs(axis.x) < 0.9f ? Vector3::Cross(axis, {1, 0, 0}).Normalized()
                                 : Vector3::Cross(axis, {0, 1, 0}).Normalized();
    v = Vector3::Cross(axis, u);
}

}  // namespace

void MeshBuilder::Prism(Vector3 a, Vector3 b, float radius, int sides, const std::function<Tint(int)>& shade,
                        bool capA, bool capB, Tint capTint) {
    Vector3 u, v;
    Across((b - a).Normalized(), u, v);
    auto ring = [&](int i) {
        // With the half step, four sides have corners at 45, 135, 225 and 315 degrees. The radius
        // reaches the corners, not the flats.
        float ang = 2 * engine::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        return u * (std::cos(ang) * radius) + v * (std::sin(ang) * radius);
    };
    for (int i = 0; i < sides; ++i) {
        Vector3 r0 = ring(i), r1 = ring(i + 1);
        Quad(a + r0, a + r1, b + r1, b + r0, shade(i));
    }
    for (int i = 1; i + 1 < sides; ++i) {
        if (capB) Triangle(b + ring(0), b + ring(i), b + ring(i + 1), capTint);
        // Reversed against the cap at b, so that this one faces away from b.
        if (capA) Triangle(a + ring(0), a + ring(i + 1), a + ring(i), capTint);
    }
}

void MeshBuilder::Cone(Vector3 base, Vector3 apex, float radius, int sides, Tint t, bool cap) {
    Vector3 u, v;
    Across((apex - base).Normalized(), u, v);
    auto at = [&](int i) {
        float ang = 2 * engine::PI * static_cast<float>(i) / static_cast<float>(sides);
        return base + u * (std::cos(ang) * radius) + v * (std::sin(ang) * radius);
    };
    for (int i = 0; i < sides; ++i) {
        Triangle(at(i), at(i + 1), apex, t);
        if (cap) Triangle(at(i + 1), at(i), base, t);
    }
}

void MeshBuilder::Ellipsoid(Vector3 c, Vector3 r, int slices, int stacks,
                            const std::function<Tint(Vector3)>& paint) {
    uint16_t first = Next();
    for (int s = 0; s <= stacks; ++s) {
        float phi = engine::PI * static_cast<float>(s) / static_cast<float>(stacks);
        // The last column repeats the positions of the first, so a row holds slices + 1 vertices.
        for (int k = 0; k <= slices; ++k) {
            float th = 2 * engine::PI * static_cast<float>(k) / static_cast<float>(slices);
            Vector3 d{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            // Dividing by the radii keeps the normal square to a stretched surface; no radius may
            // be zero.
            Vector3 n = Vector3{d.x / r.x, d.y / r.y, d.z / r.z}.Normalized();
            Vertex(c + Vector3{d.x * r.x, d.y * r.y, d.z * r.z}, n, paint(d));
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

MeshData Finish(MeshBuilder& b) {
    float r = 0;
    // Measured from the origin, not from the mesh's middle; an empty mesh gives 0.
    for (auto& v : b.data.vertices)
        r = std::max(r, std::sqrt(v.position[0] * v.position[0] + v.position[1] * v.position[1] +
                                  v.position[2] * v.position[2]));
    b.data.radius = r;
    return std::move(b.data);
}

}  // namespace frontend::mesh
