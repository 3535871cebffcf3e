// A triangle mesh: vertices, triangles (three indices each), normals and one colour per vertex.
// Meshes are shared by the mesh filters that show them; a filter copies its mesh before changing it.
#pragma once

#include "engine/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    /// One colour per vertex; empty means the vertices take the material's colour (white).
    std::vector<Color> colors;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    /// Every vertex takes the colour.
    void SetColor(Color c) { colors.assign(vertices.size(), c); }
    /// The first vertex's colour, white for a mesh without vertex colours.
    Color GetColor() const { return colors.empty() ? Color::White() : colors.front(); }
    /// Smallest and largest vertex coordinates (zero for an empty mesh).
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;

    // Procedural shapes, centred on the origin, in white.
    /// A box of the given size.
    static std::shared_ptr<Mesh> Box(Vector3 size, std::string name = "Box");
    /// A unit square in the x-y plane facing -z (the floor quad when turned flat).
    static std::shared_ptr<Mesh> Quad(std::string name = "Quad");
    /// A flat cylinder along y: radius, height and the number of sides.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int sides,
                                          std::string name = "Cylinder");

private:
    std::string name_;
};

} // namespace engine
