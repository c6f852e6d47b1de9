#pragma once
// A 4x4 matrix in column-major order, as OpenGL reads it, and the few operations the renderer needs.
#include "engine/Math.h"

namespace frontend {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // The element at a row and column.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 Identity() { return {}; }  // what a default Mat4 is too
    // Translation * rotation * scale, the placement of a scene object.
    static Mat4 Trs(engine::Vector3 t, engine::Quaternion r, engine::Vector3 s);
    // The three parts alone.
    static Mat4 Translation(engine::Vector3 t) { return Trs(t, engine::Quaternion::Identity(), {1, 1, 1}); }
    static Mat4 Scale(engine::Vector3 s) { return Trs({}, engine::Quaternion::Identity(), s); }
    static Mat4 Rotation(engine::Quaternion r) { return Trs({}, r, {1, 1, 1}); }

    // a after b: (a * b) p = a (b p).
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    // A point (moved by the translation) and a direction (not moved), without a perspective divide.
    engine::Vector3 TransformPoint(engine::Vector3 p) const;
    engine::Vector3 TransformVector(engine::Vector3 v) const;
    // The length of the longest of the three axis columns: how much the matrix can stretch a sphere.
    float MaxAxisScale() const;
};

}  // namespace frontend
