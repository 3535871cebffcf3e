/*
 * Builds each prop's mesh from boxes, cones and balls whose sizes and colours are written out in
 * code. A name is looked up in the table of Models(), whose entry holds a builder function and a
 * shadow radius; Build hands that function a Shapes bound to a new mesh, and each shape ends in
 * Triangle, which appends to it. The builders keep no state and use no random numbers, so a name
 * gives the same mesh every time. A new prop needs a builder and a table entry.
 */
#include "app/PropModels.h"

#include "engine/visual/Mesh.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace discturf {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector3;

/// Appends shapes to one mesh, each in its own colour.
class Shapes {
public:
    explicit Shapes(Mesh& mesh) : mesh_(mesh) {}

    // Corners are not shared between triangles: each triangle brings three vertices of its own, so
    // it keeps one flat colour. vertices and colors grow together and must stay equally long.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
        for (const Vector3& p : {a, b, c}) {
            // The index goes in first, while the vertex count is still the index the next vertex
            // will get.
            mesh_.triangles.push_back(static_cast<int>(mesh_.vertices.size()));
            mesh_.vertices.push_back(p);
            mesh_.colors.push_back(color);
        }
    }

    /// A box with its base centred on base.
    void Box(Vector3 base, Vector3 size, Color color) {
        const Vector3 lo{base.x - size.x / 2, base.y, base.z - size.z / 2};
        const Vector3 hi{base.x + size.x / 2, base.y + size.y, base.z + size.z / 2};
        // Corner i takes hi for each set bit, 1 for x, 2 for y and 4 for z: corner 5 is (hi.x,
        // lo.y, hi.z), and the face {2, 3, 7, 6} is the top.
        auto at = [&](int i) {
            return Vector3{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        };
        static constexpr int Faces[5][4] = {
            {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& f : Faces) { // the bottom is never seen
            Triangle(at(f[0]), at(f[1]), at(f[2]), color);
            Triangle(at(f[0]), at(f[2]), at(f[3]), color);
        }
    }

    /// An upright cone or, with a top radius, a tapered cylinder.
    void Cone(Vector3 base, float radius, float height, int sides, Color color, float topRadius = 0) {
        const float step = 2.0f * 3.14159265f / static_cast<float>(sides);
        auto rim = [&](int i, float r, float y) {
            // Corner number sides lies a full turn after corner 0, so the last side closes the
            // ring without wrapping the index. The 0.3 radians only turn the shape about its axis.
            const float a = step * static_cast<float>(i) + 0.3f;
            return Vector3{base.x + r * std::sin(a), base.y + y, base.z + r * std::cos(a)};
        };
        // The tip of a cone, or the centre of the lid when there is a top radius. The base stays
        // open, so 6 sides make 6 triangles as a cone and 18 when tapered.
        const Vector3 apex = base + Vector3{0, height, 0};
        for (int i = 0; i < sides; ++i) {
            if (topRadius <= 0) {
                Triangle(rim(i, radius, 0), rim(i + 1, radius, 0), apex, color);
                continue;
            }
            Triangle(rim(i, radius, 0), rim(i + 1, radius, 0), rim(i + 1, topRadius, height), color);
            Triangle(rim(i, radius, 0), rim(i + 1, topRadius, height), rim(i, topRadius, height), color);
            Triangle(apex, rim(i, topRadius, height), rim(i + 1, topRadius, height), color);
        }
    }

    /// A low-poly ball (an octahedron split once), squashed by squash along y.
    void Ball(Vector3 centre, float radius, Color color, float squash = 1) {
        const std::array<Vector3, 6> p{Vector3{1, 0, 0},  Vector3{-1, 0, 0}, Vector3{0, 1, 0},
                                       Vector3{0, -1, 0}, Vector3{0, 0, 1},  Vector3{0, 0, -1}};
        static constexpr int Faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                                            {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
        // Edge midpoints lie inside the ball, so every point is first pushed out to the radius.
        // The squash has to come after that, or normalizing would distort it.
        auto on = [&](Vector3 v) {
            const Vector3 n = v.Normalized() * radius;
            return centre + Vector3{n.x, n.y * squash, n.z};
        };
        // Each of the 8 faces is split into three corner triangles and a middle one: 32 triangles
        // and 96 vertices a ball.
        for (const auto& f : Faces) {
            const Vector3 a = p[static_cast<std::size_t>(f[0])], b = p[static_cast<std::size_t>(f[1])],
                          c = p[static_cast<std::size_t>(f[2])];
            const Vector3 ab = (a + b) * 0.5f, bc = (b + c) * 0.5f, ca = (c + a) * 0.5f;
            Triangle(on(a), on(ab), on(ca), color);
            Triangle(on(ab), on(b), on(bc), color);
            Triangle(on(ca), on(bc), on(c), color);
            Triangle(on(ab), on(bc), on(ca), color);
        }
    }

private:
    Mesh& mesh_;
};

// The palette is shared, so a change here recolours several models: Navy is both the cap of the
// stand's wall and the lamp's pole.
const Color Trunk{0.52f, 0.34f, 0.22f, 1}, Leaf{0.30f, 0.66f, 0.36f, 1}, LeafLight{0.44f, 0.78f, 0.40f, 1},
    LeafDark{0.20f, 0.52f, 0.33f, 1}, Stone{0.66f, 0.70f, 0.78f, 1}, StoneDark{0.52f, 0.56f, 0.66f, 1},
    Navy{0.11f, 0.14f, 0.25f, 1}, White{0.97f, 0.97f, 0.98f, 1}, Gold{1.0f, 0.78f, 0.24f, 1},
    Deck{0.86f, 0.81f, 0.72f, 1}, DeckEdge{0.70f, 0.63f, 0.54f, 1}, Seat{0.84f, 0.88f, 0.96f, 1};

/// Bright shirts for the crowd, picked by seat so the stands look the same every time.
const std::array<Color, 7> Shirts{Color{1.0f, 0.35f, 0.37f, 1},  Color{0.24f, 0.86f, 0.52f, 1},
                                  Color{1.0f, 0.78f, 0.24f, 1},  Color{0.36f, 0.56f, 1.0f, 1},
                                  Color{0.97f, 0.97f, 0.98f, 1}, Color{0.72f, 0.45f, 0.95f, 1},
                                  Color{1.0f, 0.58f, 0.26f, 1}};
const std::array<Color, 4> Skins{Color{1.0f, 0.86f, 0.72f, 1}, Color{0.87f, 0.67f, 0.50f, 1},
                                 Color{0.62f, 0.44f, 0.32f, 1}, Color{0.96f, 0.78f, 0.62f, 1}};

// A platform the arena stands on: a slab whose top lies just under the floor, with a darker lip.
void DeckModel(Shapes& s) {
    // The slab fills y from -1 to 0 on a footprint of 1 by 1, so a scale of 20 in x makes it 20
    // wide. The lip sticks out by 0.01 on each side.
    s.Box({0, -1.0f, 0}, {1, 1.0f, 1}, Deck);
    s.Box({0, -1.12f, 0}, {1.02f, 0.14f, 1.02f}, DeckEdge);
}

// Three rows of seats stepping up and back, 3 units long, with spectators facing -z.
void StandModel(Shapes& s) {
    constexpr int Rows = 3, Seats = 9;
    for (int row = 0; row < Rows; ++row) {
        const float z = 0.4f * static_cast<float>(row), y = 0.28f * static_cast<float>(row);
        // Each row is a solid step from the ground up, with its top at 0.28, 0.56 or 0.84, so
        // there is no hollow under the seats.
        s.Box({0, 0, z}, {3.0f, y + 0.28f, 0.4f}, row % 2 ? Seat : White);
        for (int seat = 0; seat < Seats; ++seat) {
            const int k = row * Seats + seat;
            // k numbers the seats through all rows. The test holds for k = 1, 6, 11, 16, 21 and
            // 26, which leaves 21 spectators on 27 seats.
            if ((k * 7 + 3) % 5 == 0) continue; // a few empty seats
            const float x = -1.3f + 0.325f * static_cast<float>(seat) + 0.05f * static_cast<float>(row % 2);
            // The 7 here and the 4 below are the sizes of Shirts and Skins and must change with
            // them, or an index could run past the end.
            const Color shirt = Shirts[static_cast<std::size_t>((k * 5 + row) % 7)];
            s.Box({x, y + 0.28f, z}, {0.18f, 0.22f, 0.14f}, shirt);
            s.Box({x, y + 0.5f, z}, {0.13f, 0.13f, 0.13f}, Skins[static_cast<std::size_t>((k * 3) % 4)]);
        }
    }
    s.Box({0, 0, 1.3f}, {3.1f, 1.05f, 0.1f}, Seat); // the back wall
    s.Box({0, 1.05f, 1.3f}, {3.1f, 0.08f, 0.14f}, Navy);
}

// Each tier starts below the tip of the one beneath it (0.6 under 0.9, 0.95 under 1.15), and the
// trunk ends at 0.35 inside the lowest tier, so no gaps show.
void PineModel(Shapes& s) {
    s.Cone({0, 0, 0}, 0.09f, 0.35f, 6, Trunk, 0.07f);
    s.Cone({0, 0.25f, 0}, 0.48f, 0.65f, 7, LeafDark);
    s.Cone({0, 0.6f, 0}, 0.37f, 0.55f, 7, Leaf);
    s.Cone({0, 0.95f, 0}, 0.24f, 0.45f, 7, LeafLight);
}

void TreeModel(Shapes& s) {
    s.Cone({0, 0, 0}, 0.09f, 0.6f, 6, Trunk, 0.06f);
    // The crown reaches down to 0.4, below the trunk's end at 0.6, which hides the joint.
    s.Ball({0, 0.85f, 0}, 0.45f, Leaf);
    s.Ball({0.18f, 1.12f, -0.1f}, 0.26f, LeafLight);
}

void BushModel(Shapes& s) {
    // Squashed to 0.8, this ball reaches 0.208 down from its centre at 0.16, so it is sunk 0.048
    // into the ground.
    s.Ball({0, 0.16f, 0}, 0.26f, Leaf, 0.8f);
    s.Ball({0.25f, 0.12f, 0.08f}, 0.19f, LeafLight, 0.8f);
    s.Ball({-0.22f, 0.11f, -0.05f}, 0.17f, LeafDark, 0.8f);
}

void RockModel(Shapes& s) {
    s.Ball({0, 0.08f, 0}, 0.32f, Stone, 0.6f);
    s.Ball({0.3f, 0.04f, 0.12f}, 0.16f, StoneDark, 0.6f);
}

void LampModel(Shapes& s) {
    s.Cone({0, 0, 0}, 0.06f, 1.9f, 6, Navy, 0.035f);
    s.Box({0, 1.85f, 0}, {0.34f, 0.1f, 0.22f}, Navy);
    s.Box({0, 1.8f, 0}, {0.28f, 0.05f, 0.16f}, Gold);
}

void FlagModel(Shapes& s) {
    s.Cone({0, 0, 0}, 0.035f, 1.5f, 5, White, 0.025f);
    // The cloth runs from x = 0.02 to 0.52, so its inner edge is buried in the pole.
    s.Box({0.27f, 1.12f, 0}, {0.5f, 0.32f, 0.03f}, Gold);
    s.Ball({0, 1.52f, 0}, 0.05f, Gold);
}

void FlowersModel(Shapes& s) {
    s.Ball({0, 0.05f, 0}, 0.3f, LeafDark, 0.35f);
    constexpr int Count = 7;
    for (int i = 0; i < Count; ++i) {
        // The flowers lie on a spiral: each is 0.9 radians further round and 0.03 further out,
        // from 0.08 to 0.26, within the bed's radius of 0.3.
        const float a = 0.9f * static_cast<float>(i), r = 0.08f + 0.03f * static_cast<float>(i);
        // Steps of 3 through 7 colours give 0, 3, 6, 2, 5, 1, 4, so each colour appears once.
        const Color petal = Shirts[static_cast<std::size_t>((i * 3) % 7)];
        s.Box({r * std::sin(a), 0.1f, r * std::cos(a)}, {0.07f, 0.06f, 0.07f}, petal);
    }
}

void BuoyModel(Shapes& s) {
    s.Cone({0, -0.1f, 0}, 0.22f, 0.22f, 8, Shirts[0], 0.2f);
    s.Cone({0, 0.12f, 0}, 0.2f, 0.12f, 8, White, 0.16f);
    s.Cone({0, 0.24f, 0}, 0.16f, 0.2f, 8, Shirts[0]);
}

struct Model {
    void (*build)(Shapes&);
    float shadowRadius;
};

// Filled at the first call and constant from then on. The map is sorted by name, so NameList
// starts with bush, buoy, deck.
const std::map<std::string, Model>& Models() {
    static const std::map<std::string, Model> models{
        {"deck", {&DeckModel, 0}},     {"stand", {&StandModel, 0}},   {"pine", {&PineModel, 0.5f}},
        {"tree", {&TreeModel, 0.55f}}, {"bush", {&BushModel, 0.42f}}, {"rock", {&RockModel, 0.38f}},
        {"lamp", {&LampModel, 0.22f}}, {"flag", {&FlagModel, 0.16f}}, {"flowers", {&FlowersModel, 0.3f}},
        {"buoy", {&BuoyModel, 0}},
    };
    return models;
}

} // namespace

bool PropModels::Has(const std::string& name) {
    return Models().contains(name);
}

std::string PropModels::NameList() {
    std::string list;
    for (const auto& [name, model] : Models())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Nothing is cached: every call makes a new mesh. An unknown name gives null without a log entry.
std::shared_ptr<Mesh> PropModels::Build(const std::string& name) {
    const auto it = Models().find(name);
    if (it == Models().end()) return nullptr;
    auto mesh = std::make_shared<Mesh>("Prop_" + name);
    Shapes shapes(*mesh);
    it->second.build(shapes);
    return mesh;
}

// An unknown name gives 0, just like a model without a shadow; Has tells the two apart.
float PropModels::ShadowRadius(const std::string& name) {
    const auto it = Models().find(name);
    return it == Models().end() ? 0.0f : it->second.shadowRadius;
}

} // namespace discturf
