/*
 * Builds placement matrices, chains them and applies them to points and directions. In a Trs
 * result m[0..2], m[4..6] and m[8..10] hold the turned and scaled axes, and m[12..14] the
 * translation. The transforms ignore the bottom row, so they suit matrices where it is 0, 0, 0, 1.
 */
#include "frontend/Mat4.h"

#include <algorithm>
#include <cmath>

namespace frontend {

Mat4 Mat4::Trs(engine::Vector3 t, engine::Quaternion q, engine::Vector3 s) {
    // The formulas below give a pure rotation only for a unit quaternion.
    q = q.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    // One scale factor per column scales before turning: a quarter turn about z with s.x = 2 gives
    // the first column (0, 2, 0).
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += a.at(row, k) * b.at(k, c);
            r.at(row, c) = v;
        }
    return r;
}

engine::Vector3 Mat4::TransformPoint(engine::Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

engine::Vector3 Mat4::TransformVector(engine::Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

float Mat4::MaxAxisScale() const {
    auto len = [this](int c) {
        // Squaring drops the sign, so a Trs scale of (-3, 1, 2) gives 3.
        return std::sqrt(m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2]);
    };
    return std::max({len(0), len(1), len(2)});
}

}  // namespace frontend
