#include "render/core/DrawList.h"

#include "engine/Texture2D.h"
#include "engine/visual/Mesh.h"
#include "render/core/CharacterFigure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace discturf::render {

using engine::Color;
using engine::Vector3;

namespace {

const Vector3 LightDirection = Vector3{0.3f, 1.0f, -0.45f}.Normalized();

float TriangleShade(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    return 0.55f + 0.45f * std::fabs(Vector3::Dot(n, LightDirection));
}

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

DrawVertex MakeVertex(Vector3 p, Color c, float u, float v, float shade, Fill fill) {
    return {{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {u, v}, shade, static_cast<float>(fill)};
}

void AddQuad(DrawBatch& batch, const std::array<Vector3, 4>& corners, Color color, Fill fill,
             const std::array<std::array<float, 2>, 4>& uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}) {
    for (int k : {0, 1, 2, 0, 2, 3}) {
        const auto i = static_cast<std::size_t>(k);
        batch.vertices.push_back(MakeVertex(corners[i], color, uv[i][0], uv[i][1], 1.0f, fill));
    }
}

/// Stand-ins for pictures the assets do not hold: how they are cut and tinted.
struct StandIn {
    Fill fill;
    Color tint;
};

StandIn StandInFor(const std::string& picture) {
    if (picture == "circle") return {Fill::Ring, Color::White()};
    if (picture == "shadow") return {Fill::Round, Color{0, 0, 0, 0.28f}};
    return {Fill::Round, Color::White()};
}

} // namespace

std::size_t DrawList::triangleCount() const {
    std::size_t n = 0;
    for (const DrawBatch& b : batches_)
        n += b.vertices.size() / 3;
    return n;
}

DrawBatch& DrawList::OpaqueBatch(const engine::Texture2D* texture) {
    for (std::size_t i = 0; i < opaqueCount_; ++i)
        if (batches_[i].texture == texture) return batches_[i];
    batches_.insert(batches_.begin() + static_cast<std::ptrdiff_t>(opaqueCount_),
                    DrawBatch{texture, {}, false, {}});
    return batches_[opaqueCount_++];
}

DrawBatch& DrawList::BlendedBatch(const engine::Texture2D* texture, const std::string& picture) {
    if (batches_.size() > opaqueCount_ && batches_.back().texture == texture &&
        batches_.back().picture == picture)
        return batches_.back();
    batches_.push_back({texture, picture, true, {}});
    return batches_.back();
}

void DrawList::Build(const SceneView& view, const PictureCheck& hasPicture) {
    batches_.clear();
    opaqueCount_ = 0;
    if (view.water) AddWater(*view.water);
    AddFloor(view.floor);
    for (const MeshView& mesh : view.meshes)
        AddMesh(mesh);
    for (const FigureView& figure : view.figures)
        AddFigure(figure);
    AddSprites(view.sprites, hasPicture);
    particles_.Update(view.effects, view.deltaTime);
    AddParticles(view.camera);
}

// The surroundings are water in the palette's colour, just under the floor, so whatever sinks
// below the floor (the hidden chest) is out of sight.
void DrawList::AddWater(Color water) {
    constexpr float Reach = 80.0f, Depth = -0.05f;
    AddQuad(OpaqueBatch(nullptr),
            {Vector3{-Reach, Depth, -Reach}, Vector3{Reach, Depth, -Reach}, Vector3{Reach, Depth, Reach},
             Vector3{-Reach, Depth, Reach}},
            water, Fill::Plain);
}

// The field's paint texture, one pixel per cell, spans the field's rectangle; cell (x, y) is
// centred on its grid point, so the texture reaches half a cell beyond the outer grid points.
void DrawList::AddFloor(const FloorView& floor) {
    if (!floor.texture) return;
    const engine::Texture2D& texture = *floor.texture;
    const Vector3 lo = floor.bottomLeft, hi = floor.topRight;
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    const float u0 = 0.5f / w, u1 = (w - 0.5f) / w, v0 = 0.5f / h, v1 = (h - 0.5f) / h;
    DrawBatch& batch = OpaqueBatch(&texture);
    AddQuad(batch,
            {Vector3{lo.x, 0, lo.z}, Vector3{hi.x, 0, lo.z}, Vector3{hi.x, 0, hi.z}, Vector3{lo.x, 0, hi.z}},
            Color::White(), Fill::Textured, {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}});
}

void DrawList::AddMesh(const MeshView& view) {
    if (!view.mesh) return;
    const engine::Mesh& mesh = *view.mesh;
    const Color materialColor = view.color;
    const engine::Texture2D* texture = view.texture;
    const Fill fill = texture ? Fill::Textured : Fill::Plain;
    const Vector3 lo = mesh.BoundsMin(), size = mesh.BoundsMax() - mesh.BoundsMin();
    const WorldPlacement& t = view.placement;
    DrawBatch& batch = materialColor.a < 1.0f ? BlendedBatch(texture, {}) : OpaqueBatch(texture);
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        std::array<Vector3, 3> world;
        std::array<std::size_t, 3> index{};
        for (std::size_t k = 0; k < 3; ++k) {
            index[k] = static_cast<std::size_t>(mesh.triangles[i + k]);
            world[k] = t.Apply(mesh.vertices[index[k]]);
        }
        const float shade = texture ? 1.0f : TriangleShade(world[0], world[1], world[2]);
        for (std::size_t k = 0; k < 3; ++k) {
            const Vector3 local = mesh.vertices[index[k]];
            const Color vc = mesh.colors.empty() ? Color::White() : mesh.colors[index[k]];
            // Flat meshes map their x-y extent onto the texture.
            const float u = size.x > 0 ? (local.x - lo.x) / size.x : 0.0f;
            const float v = size.y > 0 ? (local.y - lo.y) / size.y : 0.0f;
            batch.vertices.push_back(MakeVertex(world[k], Tint(vc, materialColor), u, v, shade, fill));
        }
    }
}

void DrawList::AddFigure(const FigureView& figure) {
    DrawBatch& batch = OpaqueBatch(nullptr);
    for (const FigureTriangle& tri : CharacterFigure::Build(figure.pose, figure.color)) {
        std::array<Vector3, 3> world;
        for (std::size_t k = 0; k < 3; ++k)
            world[k] = figure.placement.Apply(tri.corners[k]);
        const float shade = TriangleShade(world[0], world[1], world[2]);
        for (const Vector3& p : world)
            batch.vertices.push_back(MakeVertex(p, tri.color, 0, 0, shade, Fill::Plain));
    }
}

void DrawList::AddSprites(const std::vector<SpriteView>& sprites, const PictureCheck& hasPicture) {
    std::vector<const SpriteView*> sorted;
    sorted.reserve(sprites.size());
    for (const SpriteView& sprite : sprites)
        sorted.push_back(&sprite);
    std::stable_sort(sorted.begin(), sorted.end(), [](const SpriteView* a, const SpriteView* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const SpriteView* sprite : sorted)
        if (sprite->color.a > 0.0f) AddSprite(*sprite, hasPicture);
}

void DrawList::AddSprite(const SpriteView& sprite, const PictureCheck& hasPicture) {
    const WorldPlacement& t = sprite.placement;
    const std::array<Vector3, 4> corners{t.Apply({-0.5f, -0.5f, 0}), t.Apply({0.5f, -0.5f, 0}),
                                         t.Apply({0.5f, 0.5f, 0}), t.Apply({-0.5f, 0.5f, 0})};
    const float left = sprite.flipX ? 1.0f : 0.0f, right = 1.0f - left;
    // Pictures are stored top row first, so v = 0 is the picture's top.
    const std::array<std::array<float, 2>, 4> uv{{{left, 1}, {right, 1}, {right, 0}, {left, 0}}};
    const bool picture = !sprite.picture.empty() && hasPicture && hasPicture(sprite.picture);
    if (picture) {
        AddQuad(BlendedBatch(nullptr, sprite.picture), corners, sprite.color, Fill::Textured, uv);
        return;
    }
    const StandIn standIn = StandInFor(sprite.picture);
    AddQuad(BlendedBatch(nullptr, {}), corners, Tint(sprite.color, standIn.tint), standIn.fill, uv);
}

// Drops face the camera: the view's rows are the camera's axes in world space.
void DrawList::AddParticles(const CameraView& camera) {
    if (particles_.particles().empty()) return;
    const Mat4 view = camera.View();
    const Vector3 right{view.m[0], view.m[4], view.m[8]}, up{view.m[1], view.m[5], view.m[9]};
    DrawBatch& batch = BlendedBatch(nullptr, {});
    for (const Particle& p : particles_.particles()) {
        const float fade = 1.0f - p.age / p.life;
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        Color c = p.color;
        c.a *= std::min(1.0f, 2.0f * fade);
        AddQuad(batch, {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u}, c,
                Fill::Round);
    }
}

} // namespace discturf::render
