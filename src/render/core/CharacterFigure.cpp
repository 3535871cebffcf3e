/*
 * Builds the figure from boxes and one ball hung on a small tree of joints. Build first turns the
 * pose into angles, then makes the joints from the root outwards, and last lets Builder append
 * triangles whose corners the joints have already moved into the character's space. No state is
 * kept between calls; motion comes from the time in the pose.
 */
#include "render/core/CharacterFigure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace discturf::render {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

/// A joint: its points are turned by rotation about pivot and moved by offset, then placed by the
/// parent joint.
struct Joint {
    // Given in the space of the unposed figure, not relative to the parent, as are the points
    // passed to Apply.
    Vector3 pivot;
    Quaternion rotation;
    // Not owned: the parent must stay alive and in place while this joint is used.
    const Joint* parent = nullptr;
    Vector3 offset;

    // The joint's own turn comes first and the parent's after it, so bending the hips carries the
    // head and arms along with whatever turn they have themselves.
    Vector3 Apply(Vector3 p) const {
        const Vector3 turned = pivot + rotation * (p - pivot) + offset;
        return parent ? parent->Apply(turned) : turned;
    }
};

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// Appends to a vector owned by the caller, which must outlive the builder.
class Builder {
public:
    explicit Builder(std::vector<FigureTriangle>& out) : out(out) {}

    void Triangle(const Joint& j, Vector3 a, Vector3 b, Vector3 c, Color color) {
        out.push_back({{j.Apply(a), j.Apply(b), j.Apply(c)}, color});
    }

    /// A box centred at centre, tapered to `top` of its width at the upper face.
    void Box(const Joint& j, Vector3 centre, Vector3 size, Color color, float top = 1.0f) {
        const Vector3 h = size * 0.5f;
        std::array<Vector3, 8> v;
        // The bits of i pick the side: 1 for x, 2 for y, 4 for z. Corner 3 is thus at +x, +y, -z,
        // and as an upper corner it has its x and z offsets scaled by top.
        for (int i = 0; i < 8; ++i) {
            const float sy = (i & 2) ? 1.0f : -1.0f;
            const float taper = sy > 0 ? top : 1.0f;
            v[static_cast<std::size_t>(i)] =
                centre + Vector3{((i & 1) ? h.x : -h.x) * taper, sy * h.y, ((i & 4) ? h.z : -h.z) * taper};
        }
        static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : Faces) {
            Triangle(j, v[f[0]], v[f[1]], v[f[2]], color);
            Triangle(j, v[f[0]], v[f[2]], v[f[3]], color);
        }
    }

    /// A low-poly ball: an octahedron split once, pushed out to the sphere.
    void Ball(const Joint& j, Vector3 centre, float radius, Color color) {
        const std::array<Vector3, 6> p{Vector3{1, 0, 0},  Vector3{-1, 0, 0}, Vector3{0, 1, 0},
                                       Vector3{0, -1, 0}, Vector3{0, 0, 1},  Vector3{0, 0, -1}};
        static constexpr int Faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                                            {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
        auto on = [&](Vector3 v) { return centre + v.Normalized() * radius; };
        for (const auto& f : Faces) {
            const Vector3 a = p[static_cast<std::size_t>(f[0])], b = p[static_cast<std::size_t>(f[1])],
                          c = p[static_cast<std::size_t>(f[2])];
            // Each of the 8 faces becomes 4, giving 32 triangles. Neighbouring faces share their
            // edge midpoints, so no gaps open when on() pushes these out to the radius.
            const Vector3 ab = (a + b) * 0.5f, bc = (b + c) * 0.5f, ca = (c + a) * 0.5f;
            Triangle(j, on(a), on(ab), on(ca), color);
            Triangle(j, on(ab), on(b), on(bc), color);
            Triangle(j, on(ca), on(bc), on(c), color);
            Triangle(j, on(ab), on(bc), on(ca), color);
        }
    }

private:
    std::vector<FigureTriangle>& out;
};

Quaternion Turn(float x, float y, float z) {
    return Quaternion::Euler(x, y, z);
}

} // namespace

std::vector<FigureTriangle> CharacterFigure::Build(const FigurePose& pose, Color body) {
    std::vector<FigureTriangle> out;
    // Nine boxes of 12 triangles and a ball of 32 make 140, so the vector does not grow again.
    out.reserve(220);
    Builder b(out);
    const Color legs = Mix(body, Color::Black(), 0.35f);
    const Color skin = Mix(body, Color::White(), 0.55f);
    const Color dark{0.08f, 0.08f, 0.1f, 1};

    const float t = pose.time;
    const float run = std::clamp(pose.speed, 0.0f, 1.0f);
    const float cycle = std::sin(t * 13.0f);
    // At full speed the limbs swing up to 45 degrees either way, at speed 0.5 up to 22.5. The
    // absolute value makes the body rise twice per full swing, once for each step.
    float swing = cycle * 45.0f * run, hop = std::fabs(cycle) * 0.06f * run;
    float lean = 10.0f * run, tilt = -12.0f * std::clamp(pose.runDirection, -1.0f, 1.0f) * run;
    float twist = 0, armsUp = 0, headDown = 0;
    // Dancing replaces the running values and wins when both flags are set; sad is looked at only
    // without it.
    if (pose.dancing) {
        swing = std::sin(t * 8.0f) * 20.0f;
        hop = std::fabs(std::sin(t * 8.0f)) * 0.18f;
        twist = std::sin(t * 4.0f) * 25.0f;
        armsUp = 150.0f + std::sin(t * 8.0f) * 20.0f;
        lean = tilt = 0;
    } else if (pose.sad) {
        swing = 0;
        hop = 0;
        lean = 28.0f;
        tilt = std::sin(t * 1.5f) * 5.0f;
        headDown = 25.0f;
    }

    const Joint root{{0, 0, 0}, Quaternion::Identity(), nullptr, {0, hop, 0}};
    const Joint hips{{0, 0.72f, 0}, Turn(lean, twist, tilt), &root, {}};
    // The legs follow the twist but not the lean or tilt of the hips, so they stay upright while
    // the upper body bends.
    const Joint legRoot{{0, 0, 0}, Turn(0, twist, 0), &root, {}};
    // The pivot lies at the top of the leg box, which spans 0 to 0.72 in height, so the leg swings
    // from the hip. The arms below swing against the leg on their side.
    const Joint leftLeg{{-0.13f, 0.72f, 0}, Turn(swing, 0, 0), &legRoot, {}};
    const Joint rightLeg{{0.13f, 0.72f, 0}, Turn(-swing, 0, 0), &legRoot, {}};
    const Joint head{{0, 1.3f, 0}, Turn(headDown, 0, 0), &hips, {}};
    const Joint leftArm{{-0.3f, 1.25f, 0}, Turn(-swing, 0, -armsUp), &hips, {}};
    const Joint rightArm{{0.3f, 1.25f, 0}, Turn(swing, 0, armsUp), &hips, {}};

    b.Box(leftLeg, {-0.13f, 0.36f, 0}, {0.16f, 0.72f, 0.18f}, legs);
    b.Box(rightLeg, {0.13f, 0.36f, 0}, {0.16f, 0.72f, 0.18f}, legs);
    b.Box(hips, {0, 0.78f, 0}, {0.42f, 0.16f, 0.26f}, legs);
    b.Box(hips, {0, 1.05f, 0}, {0.5f, 0.42f, 0.3f}, body, 0.85f);
    b.Box(leftArm, {-0.36f, 0.98f, 0}, {0.12f, 0.52f, 0.12f}, body);
    if (pose.rightArmScale > 0.01f) {
        const float s = pose.rightArmScale;
        // The centre moves up as the arm shrinks, to keep it at the shoulder: at scale 0.5 it is
        // at 1.115 with a height of 0.26, so the top is at 1.245, against 1.24 at full size.
        b.Box(rightArm, {0.36f, 1.25f - 0.27f * s, 0}, Vector3{0.12f, 0.52f, 0.12f} * s, body);
    }
    b.Ball(head, {0, 1.5f, 0}, 0.22f, skin);
    b.Box(head, {-0.08f, 1.54f, 0.2f}, {0.06f, 0.07f, 0.04f}, dark);
    b.Box(head, {0.08f, 1.54f, 0.2f}, {0.06f, 0.07f, 0.04f}, dark);
    // The nose reaches z = 0.25, just beyond the ball's 0.22, so it stands out on the side the
    // figure faces.
    b.Box(head, {0, 1.46f, 0.22f}, {0.05f, 0.05f, 0.06f}, Mix(skin, body, 0.5f));
    return out;
}

} // namespace discturf::render
