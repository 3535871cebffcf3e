/*
 * Implements the longer routines of the maths types: damped springs, angles between directions or
 * rotations, building and blending quaternions, and packing colours into bytes. Rotations are
 * built from half angles or from three perpendicular axes, and can be read back as Euler angles.
 * Nothing is stored between calls; a spring leaves its state in the caller's velocity, which has
 * to be passed in again on the next step.
 */
#include "engine/Math.h"

namespace engine {

// Solves the spring in closed form for one step instead of integrating forces, so a large dt stays
// stable. With current 0, target 10, velocity 0, smoothTime 0.5, dt 0.25 and no speed limit, omega
// is 4, x is 1, exp is about 0.368, and the result is about 2.63 with velocity about 14.7.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float dt) {
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the gap the spring sees: maxSpeed 2 with smoothTime 0.5 allows a
    // gap of 1. The target is then moved to match, so originalTo must be saved first.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has crossed the real target. The result then lands on it, and velocity
    // comes out zero because output was just set to originalTo.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0.0f ? (output - originalTo) / dt : 0.0f;
    }
    return output;
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    float d = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float angle = Angle(a, b);
    Vector3 c = Cross(a, b);
    return Dot(axis, c) < 0.0f ? -angle : angle;
}

// Same spring as the scalar version, solved on whole vectors so that the path does not depend on
// the axes.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrLen = change.SqrMagnitude();
    // Shortens the gap by length, not per component, which keeps its direction. The division is
    // reached only when the length is above zero.
    if (sqrLen > maxChange * maxChange) change = change / std::sqrt(sqrLen) * maxChange;
    target = current - change;
    Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    // A positive dot product means output lies beyond the target as seen from current.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = dt > 0.0f ? (output - originalTo) / dt : Vector3{};
    }
    return output;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // The product that rotates a vector applies the quaternion twice, hence the half angle: 90
    // degrees about y gives y = w = 0.707.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // The rightmost factor acts first, so the order of this product defines the Euler convention
    // that EulerAngles() has to undo.
    return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

// Expands q * v * inverse(q) into two cross products; valid only for unit length. For 90 degrees
// about y and v = +z, t * w is +x and the last term is -z, leaving +x.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Looking along up leaves no sideways axis, so one is taken from world forward: straight up
    // gives r = -x.
    if (r.SqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it solves for first, chosen to be well away
    // from zero. Identity has trace 3, so s = 4 and w = 1; a half turn about x has trace -1 and
    // takes the m00 branch, with x = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) too small to divide by, so a straight blend,
    // renormalised, replaces the arc.
    if (d > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    // For rotations 90 degrees apart theta is 45 degrees, and at t = 0.5 both weights are 0.541.
    float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Turns below about 0.16 degrees read as exactly zero, which RotateTowards relies on before
    // dividing.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Turns a step in degrees into a fraction of the arc: 30 of 90 degrees gives t = 1/3, and a
    // step past the end stops at to.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    float sinX = 2.0f * (w * x - y * z);
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With x at plus or minus 90 degrees, y and z turn about the same line and only their
        // combination is known; all of it goes to y.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    auto wrap = [](float deg) { return Mathf::Repeat(deg, 360.0f); };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

Color32 Color32::From(Color c) {
    // Each channel is clamped to 0..1, scaled to 0..255 and rounded half to even; NaN gives 0.
    // Adding 2^23 leaves no fraction bits, so the sum is rounded to an integer in the default
    // rounding mode exactly as nearbyint would round it, without the library call.
    auto byte = [](float v) {
        const float scaled = Mathf::Clamp01(v) * 255.0f;
        if (!(scaled >= 0.0f)) return std::uint8_t{0};
        constexpr float NoFractionBits = 8388608.0f;
        // 0.5 scales to 127.5 and becomes 128. The two operations must stay in this order and not
        // be simplified by the compiler, or the rounding disappears.
        return static_cast<std::uint8_t>((scaled + NoFractionBits) - NoFractionBits);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace engine
