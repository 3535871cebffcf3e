/*
 * Flattens the enabled meshes and sprites found through SceneManager into world-space triangle
 * lists, grouped in batches by texture and blending. Gather drives it: it empties the batches left
 * from the last call, lets the mesh pass and then the sprite pass append vertices through
 * BatchFor, drops batches that stayed empty and puts opaque ones first. Both passes write to the
 * shared batches_, so translucent untextured meshes land in the same batch as the sprites, ahead
 * of them.
 */
#include "render/DrawList.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

using engine::Color;
using engine::Vector3;

namespace {

// Unit length keeps the dot product in TriangleShade within -1 to 1.
const Vector3 LightDirection = Vector3{0.3f, 1.0f, -0.45f}.Normalized();

// Flat shading from the face normal: 1.0 when the face looks straight along the light, 0.55 when
// it is edge-on. The absolute value makes winding irrelevant, so both sides of a triangle get the
// same shade.
float TriangleShade(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    return 0.55f + 0.45f * std::fabs(Vector3::Dot(n, LightDirection));
}

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The fill kind travels with each vertex, which lets Plain meshes and Round sprites share one
// batch.
DrawVertex MakeVertex(Vector3 p, Color c, float u, float v, float shade, Fill fill) {
    return {{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {u, v}, shade, static_cast<float>(fill)};
}

} // namespace

std::size_t DrawList::triangleCount() const {
    std::size_t n = 0;
    for (const DrawBatch& b : batches_)
        n += b.vertices.size() / 3;
    return n;
}

// Linear search by texture address and blend flag. The returned reference is good only until the
// next call, since push_back may reallocate batches_.
DrawBatch& DrawList::BatchFor(const engine::Texture2D* texture, bool blended) {
    for (DrawBatch& b : batches_)
        if (b.texture == texture && b.blended == blended) return b;
    batches_.push_back({texture, blended, {}});
    return batches_.back();
}

void DrawList::Gather() {
    // Clearing the vertices but keeping the batches lets their allocated capacity be reused.
    for (DrawBatch& b : batches_)
        b.vertices.clear();
    GatherMeshes();
    GatherSprites();
    std::erase_if(batches_, [](const DrawBatch& b) { return b.vertices.empty(); });
    // Opaque batches first so blended ones are drawn over them.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const DrawBatch& a, const DrawBatch& b) { return !a.blended && b.blended; });
}

void DrawList::GatherMeshes() {
    for (engine::MeshRenderer* renderer : engine::SceneManager::FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const engine::Mesh& mesh = *filter->sharedMesh();
        const auto& material = renderer->material();
        const Color materialColor = material ? material->color() : Color::White();
        const engine::Texture2D* texture = material ? material->mainTexture().get() : nullptr;
        const Fill fill = texture ? Fill::Textured : Fill::Plain;
        // Bounds are in mesh space, so the texture mapping below does not change when the object
        // moves, turns or scales.
        const Vector3 lo = mesh.BoundsMin(), size = mesh.BoundsMax() - mesh.BoundsMin();
        const engine::Transform& t = renderer->transform();
        // Blending is decided by the material's alpha alone; vertex colours are not consulted.
        DrawBatch& batch = BatchFor(texture, materialColor.a < 1.0f);
        // Leftover indices are ignored: 7 indices give two triangles, as i = 6 fails 8 < 7.
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            std::array<Vector3, 3> world;
            std::array<int, 3> index{};
            for (int k = 0; k < 3; ++k) {
                index[k] = mesh.triangles[i + k];
                world[k] = t.TransformPoint(mesh.vertices[static_cast<std::size_t>(index[k])]);
            }
            const float shade = texture ? 1.0f : TriangleShade(world[0], world[1], world[2]);
            for (int k = 0; k < 3; ++k) {
                const Vector3 local = mesh.vertices[static_cast<std::size_t>(index[k])];
                const Color vc =
                    mesh.colors.empty() ? Color::White() : mesh.colors[static_cast<std::size_t>(index[k])];
                // Flat meshes (the floor quad) map their x-y extent onto the texture.
                const float u = size.x > 0 ? (local.x - lo.x) / size.x : 0.0f;
                // With y from -5 to 5, a vertex at 2 gets v = 0.7; a mesh with no extent on this
                // axis gets 0 instead of a division by zero.
                const float v = size.y > 0 ? (local.y - lo.y) / size.y : 0.0f;
                batch.vertices.push_back(MakeVertex(world[k], Tint(vc, materialColor), u, v, shade, fill));
            }
        }
    }
}

void DrawList::GatherSprites() {
    auto sprites = engine::SceneManager::FindObjectsOfType<engine::SpriteRenderer>();
    // Sprites all go into one batch, so this order is their drawing order; ties keep the order in
    // which they were found.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    for (engine::SpriteRenderer* sprite : sprites) {
        if (!sprite->enabled() || sprite->color.a <= 0.0f) continue;
        const engine::Transform& t = sprite->transform();
        const std::array<Vector3, 4> corners{
            t.TransformPoint({-0.5f, -0.5f, 0}), t.TransformPoint({0.5f, -0.5f, 0}),
            t.TransformPoint({0.5f, 0.5f, 0}), t.TransformPoint({-0.5f, 0.5f, 0})};
        const std::array<std::array<float, 2>, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        DrawBatch& batch = BatchFor(nullptr, true);
        // Two triangles sharing the 0-2 diagonal, six vertices per sprite because batches carry no
        // indices.
        for (int k : {0, 1, 2, 0, 2, 3})
            batch.vertices.push_back(MakeVertex(corners[static_cast<std::size_t>(k)], sprite->color,
                                                uv[static_cast<std::size_t>(k)][0],
                                                uv[static_cast<std::size_t>(k)][1], 1.0f, Fill::Round));
    }
}

} // namespace render
