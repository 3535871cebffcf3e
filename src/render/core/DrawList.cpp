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

/// A level square of side 2 * radius centred on centre.
std::array<Vector3, 4> LevelSquare(Vector3 centre, float radius) {
    return {centre + Vector3{-radius, 0, -radius}, centre + Vector3{radius, 0, -radius},
            centre + Vector3{radius, 0, radius}, centre + Vector3{-radius, 0, radius}};
}

/// A band of shade round a rectangle on a level plane: opaque to `inner` at the rectangle's edge,
/// fading to nothing `width` further out (a negative width fades inwards). Vertex colours blend
/// linearly across each quad, which makes the fade.
void AddShadeBand(DrawBatch& batch, Vector3 lo, Vector3 hi, float y, float width, Color inner) {
    const Color outer{inner.r, inner.g, inner.b, 0};
    const std::array<Vector3, 4> in{Vector3{lo.x, y, lo.z}, Vector3{hi.x, y, lo.z}, Vector3{hi.x, y, hi.z},
                                    Vector3{lo.x, y, hi.z}};
    const std::array<Vector3, 4> out{
        Vector3{lo.x - width, y, lo.z - width}, Vector3{hi.x + width, y, lo.z - width},
        Vector3{hi.x + width, y, hi.z + width}, Vector3{lo.x - width, y, hi.z + width}};
    for (std::size_t side = 0; side < 4; ++side) {
        const std::size_t next = (side + 1) % 4;
        const std::array<std::pair<Vector3, Color>, 6> tri{{{in[side], inner},
                                                            {in[next], inner},
                                                            {out[next], outer},
                                                            {in[side], inner},
                                                            {out[next], outer},
                                                            {out[side], outer}}};
        for (const auto& [p, c] : tri)
            batch.vertices.push_back(MakeVertex(p, c, 0, 0, 1.0f, Fill::Plain));
    }
}

bool IsSplat(const std::string& picture) {
    return picture.rfind("splat", 0) == 0;
}

/// Shadows are a deep navy rather than black, which keeps the colours under them clean.
const Color ShadowTint{0.06f, 0.07f, 0.16f, 1.0f};
/// The shade of the arena's walls on the water round it and on the floor along them.
constexpr float OuterShadeWidth = 0.9f, InnerShadeWidth = 0.35f;
const Color OuterShade{0.06f, 0.07f, 0.16f, 0.30f}, InnerShade{0.06f, 0.07f, 0.16f, 0.16f};
/// Where the sun throws the walls' shade.
const Vector3 ShadeOffset{0.18f, 0, 0.22f};
/// Highlights: the quad reaches this far beyond the thing's radius (the shader's rim and glow).
constexpr float HighlightReach = 1.9f;

/// Shadows are drawn as a smooth blob whether or not the picture exists: a blob fades evenly
/// from its centre at any size, which a picture's rings do not.
const std::string ShadowPicture = "shadow";

/// Stand-ins for pictures the assets do not hold: how they are cut and tinted.
struct StandIn {
    Fill fill;
    Color tint;
};

StandIn StandInFor(const std::string& picture) {
    if (picture == "circle") return {Fill::Ring, Color::White()};
    if (picture == ShadowPicture) return {Fill::Soft, {ShadowTint.r, ShadowTint.g, ShadowTint.b, 0.38f}};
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
    floor_ = view.floor;
    if (view.water) AddWater(*view.water);
    AddFloor(view.floor);
    AddArenaShade(view.floor, view.water.has_value());
    const Vector3 forward = view.camera.forward;
    for (const MeshView& mesh : view.meshes)
        AddMesh(mesh, forward);
    for (const FigureView& figure : view.figures)
        AddFigure(figure, forward);
    AddShadows(view.shadows);
    AddSprites(view.sprites, hasPicture);
    AddHighlights(view.highlights);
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
            Color::White(), Fill::Paint, {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}});
}

// The walls shade the floor along their feet and, with the sun behind the viewer's left
// shoulder, throw a soft shade onto the water beyond the arena's far right corner.
void DrawList::AddArenaShade(const FloorView& floor, bool overWater) {
    if (!floor.texture) return;
    const Vector3 lo = floor.bottomLeft, hi = floor.topRight;
    const Vector3 inset{floor.wallInset, 0, floor.wallInset};
    DrawBatch& batch = BlendedBatch(nullptr, {});
    AddShadeBand(batch, lo + inset, hi - inset, 0.004f, -InnerShadeWidth, InnerShade);
    if (!overWater) return;
    const Vector3 a = lo + ShadeOffset, b = hi + ShadeOffset;
    constexpr float WaterShade = -0.015f; // above the water and the deck round the arena
    AddQuad(batch,
            {Vector3{a.x, WaterShade, a.z}, Vector3{b.x, WaterShade, a.z}, Vector3{b.x, WaterShade, b.z},
             Vector3{a.x, WaterShade, b.z}},
            OuterShade, Fill::Plain);
    AddShadeBand(batch, a, b, WaterShade, OuterShadeWidth, OuterShade);
}

void DrawList::AddShadows(const std::vector<ShadowView>& shadows) {
    for (const ShadowView& caster : shadows)
        if (const std::optional<ShadowBlob> blob = ContactShadow::Place(caster))
            AddQuad(BlendedBatch(nullptr, {}), LevelSquare(blob->centre, blob->radius),
                    {ShadowTint.r, ShadowTint.g, ShadowTint.b, blob->opacity}, Fill::Soft);
}

void DrawList::AddHighlights(const std::vector<HighlightView>& highlights) {
    for (const HighlightView& h : highlights)
        if (h.radius > 0 && h.color.a > 0)
            AddQuad(BlendedBatch(nullptr, {}), LevelSquare(h.centre, h.radius * HighlightReach), h.color,
                    Fill::Glow);
}

void DrawList::AddMesh(const MeshView& view, Vector3 viewForward) {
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
        const float shade =
            texture ? 1.0f : lighting_.ShadeTriangle(world[0], world[1], world[2], viewForward);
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

void DrawList::AddFigure(const FigureView& figure, Vector3 viewForward) {
    DrawBatch& batch = OpaqueBatch(nullptr);
    for (const FigureTriangle& tri : CharacterFigure::Build(figure.pose, figure.color)) {
        std::array<Vector3, 3> world;
        for (std::size_t k = 0; k < 3; ++k)
            world[k] = figure.placement.Apply(tri.corners[k]);
        const float shade = lighting_.ShadeTriangle(world[0], world[1], world[2], viewForward);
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
    const bool picture = !sprite.picture.empty() && sprite.picture != ShadowPicture && hasPicture &&
                         hasPicture(sprite.picture);
    if (picture) {
        const Fill fill = IsSplat(sprite.picture) ? Fill::Rimmed : Fill::Textured;
        AddQuad(BlendedBatch(nullptr, sprite.picture), corners, sprite.color, fill, uv);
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
