/*
 * Builds the camera's matrices for column vectors: the translation sits in elements 12 to 14, and
 * a product applies its right-hand factor first. A projection therefore goes to the left of the
 * view.
 */
#include "render/core/Mat4.h"

namespace discturf::render {

using engine::Vector3;

Mat4 Mat4::Identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

// Maps the box to -1..1 on each axis; view z = -n lands on -1 and z = -f on +1. Each pair of
// bounds must differ, or the scale divides by zero.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o = Identity();
    o.m[0] = 2.0f / (r - l);
    o.m[5] = 2.0f / (t - b);
    o.m[10] = -2.0f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // The world is left-handed (x right, y up, z forward); the view is GL's right-handed one.
    const Vector3 f = (target - eye).Normalized();
    // Up cross forward gives +x for up +y and forward +z. Up must not be parallel to the viewing
    // direction, or the product is zero.
    const Vector3 s = Vector3::Cross(up, f).Normalized();
    const Vector3 u = Vector3::Cross(f, s);
    Mat4 v = Identity();
    v.m[0] = s.x;
    v.m[4] = s.y;
    v.m[8] = s.z;
    v.m[1] = u.x;
    v.m[5] = u.y;
    v.m[9] = u.z;
    // Forward is negated because the view looks down its own -z.
    v.m[2] = -f.x;
    v.m[6] = -f.y;
    v.m[10] = -f.z;
    v.m[12] = -Vector3::Dot(s, eye);
    v.m[13] = -Vector3::Dot(u, eye);
    v.m[14] = Vector3::Dot(f, eye);
    return v;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    return r;
}

Vector3 Mat4::TransformPoint(Vector3 p) const {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // With w = 0 there is nothing to divide by, so the undivided coordinates are returned.
    return w != 0.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

} // namespace discturf::render
