/*
 * Builds box, quad and cylinder meshes out of separate four-corner faces and measures the extent
 * of a mesh. Faces share no vertices, so each keeps its own flat normal. The builders colour the
 * mesh last because SetColor sizes the colour list from the vertices present.
 */
#include "engine/visual/Mesh.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

void AddFace(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    // Taken before the pushes, so the indices point at this face's own corners: with 4 vertices
    // already present, the triangles are 4, 5, 6 and 4, 6, 7.
    int base = m.vertexCount();
    for (Vector3 v : {a, b, c, d}) {
        m.vertices.push_back(v);
        m.normals.push_back(normal);
    }
    for (int i : {0, 1, 2, 0, 2, 3})
        m.triangles.push_back(base + i);
}

} // namespace

Vector3 Mesh::BoundsMin() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex and not from zero: for x values 2 and 5 the minimum is 2, where a
    // zero start would give 0.
    Vector3 lo = vertices.front();
    for (Vector3 v : vertices)
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    return lo;
}

Vector3 Mesh::BoundsMax() const {
    if (vertices.empty()) return {};
    Vector3 hi = vertices.front();
    for (Vector3 v : vertices)
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    return hi;
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    Vector3 h = size * 0.5f;
    // Corner signs of -1 or 1 are scaled by the half size, so a size.x of 4 puts the x faces at -2
    // and 2.
    auto p = [&](float x, float y, float z) { return Vector3{x * h.x, y * h.y, z * h.z}; };
    AddFace(*m, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), {1, 0, 0});
    AddFace(*m, p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), {-1, 0, 0});
    AddFace(*m, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), {0, 1, 0});
    AddFace(*m, p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), {0, -1, 0});
    AddFace(*m, p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), {0, 0, 1});
    AddFace(*m, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), {0, 0, -1});
    m->SetColor(Color::White());
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    AddFace(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    m->SetColor(Color::White());
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int sides, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    // Fewer than three sides would enclose no area.
    sides = std::max(sides, 3);
    float top = height * 0.5f;
    auto rim = [&](int i, float y) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        return Vector3{radius * std::sin(a), y, radius * std::cos(a)};
    };
    for (int i = 0; i < sides; ++i) {
        Vector3 a0 = rim(i, -top), a1 = rim(i + 1, -top), b0 = rim(i, top), b1 = rim(i + 1, top);
        Vector3 mid = (a0 + a1) * 0.5f;
        AddFace(*m, a0, b0, b1, a1, Vector3{mid.x, 0, mid.z}.Normalized());
        // A cap wedge is a triangle passed as a quad: the centre is given twice, so the second
        // triangle has no area.
        AddFace(*m, {0, top, 0}, b1, b0, {0, top, 0}, {0, 1, 0});
        AddFace(*m, {0, -top, 0}, a0, a1, {0, -top, 0}, {0, -1, 0});
    }
    m->SetColor(Color::White());
    return m;
}

} // namespace engine
