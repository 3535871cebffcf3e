/*
 * Rebuilds the UI's vertex list from its quads in their given order, so later quads blend over
 * earlier ones. Build sends each quad down one of three paths, glyph, picture or shape; each makes
 * four corners through Vertex and hands them to AddQuad, which writes two triangles and extends or
 * opens a batch. The mode stored in the vertices tells the shader how to treat them, so shapes can
 * share a batch with whatever texture is open.
 */
#include "render/core/UiGeometry.h"

#include <algorithm>

namespace discturf::render {

namespace {

using engine::Vector2;
using engine::ui::UiQuad;
using engine::ui::UiShape;

const std::string AtlasTexture;

struct Corner {
    Vector2 local; // local units of the node
    Vector2 uv;
};

/// Corners of a rectangle counter-clockwise from the bottom left.
std::array<Vector2, 4> CornersOf(const engine::Rect& r) {
    return {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.xMax(), r.yMax()}, Vector2{r.x, r.yMax()}};
}

// Fills the fields all quads share; the zeroed shape fields and the edge are set afterwards by the
// callers that need them.
UiVertex Vertex(const UiQuad& q, Vector2 local, Vector2 uv, float mode) {
    const Vector2 screen = q.mapping.ToScreen(local);
    return {{screen.x, screen.y},
            {q.color.r, q.color.g, q.color.b, q.color.a},
            {uv.x, uv.y},
            {0, 0},
            {0, 0},
            0,
            mode,
            0};
}

/// The rectangle grown by `by` on each side where it is the whole shape's side (a filled image's
/// cut side stays where it is).
engine::Rect GrownWhereWhole(const engine::Rect& part, const engine::Rect& whole, float by) {
    // Example: a whole from 0 to 100 filled from 0 to 60, with by = 4, becomes -4 to 60, as only
    // its left side is the whole's.
    const float x0 = part.x <= whole.x ? part.x - by : part.x;
    const float y0 = part.y <= whole.y ? part.y - by : part.y;
    const float x1 = part.xMax() >= whole.xMax() ? part.xMax() + by : part.xMax();
    const float y1 = part.yMax() >= whole.yMax() ? part.yMax() + by : part.yMax();
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void UiGeometry::AddQuad(const std::array<UiVertex, 4>& corners, const std::string& picture) {
    // Only the last batch may grow: joining an earlier one with the same picture would change the
    // drawing order.
    if (batches_.empty() || batches_.back().picture != picture)
        batches_.push_back({picture, vertices_.size(), 0});
    for (int index : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(corners[static_cast<std::size_t>(index)]);
    batches_.back().count += 6;
}

void UiGeometry::AddShape(const UiQuad& q) {
    const Vector2 centre = q.shapeRect.center();
    const Vector2 half{q.shapeRect.width / 2, q.shapeRect.height / 2};
    float radius = q.shape == UiShape::Circle ? std::min(half.x, half.y) : q.cornerRadius;
    // A 100 x 40 shape with cornerRadius 30 gets 20, half its shorter side.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float softness = q.softness > 0 ? q.softness : 0.0f;
    const float mode = q.shape == UiShape::Rect && softness == 0 ? 0.0f : 1.0f;
    const auto local = CornersOf(softness > 0 ? GrownWhereWhole(q.rect, q.shapeRect, softness / 2) : q.rect);
    std::array<UiVertex, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = Vertex(q, local[i], {0, 0}, mode);
        // Measured from the whole shape's centre, not the part's, so a partly filled image keeps
        // the whole's corners and its cut side stays straight.
        const Vector2 rel = local[i] - centre;
        corners[i].local[0] = rel.x;
        corners[i].local[1] = rel.y;
        corners[i].halfSize[0] = half.x;
        corners[i].halfSize[1] = half.y;
        corners[i].radius = radius;
        corners[i].edge = softness;
    }
    // Shapes read no texture, so they join whatever batch is open.
    AddQuad(corners, batches_.empty() ? AtlasTexture : batches_.back().picture);
}

void UiGeometry::AddPicture(const UiQuad& q) {
    // The part's place in the whole picture; pictures have their top row at v = 0.
    const engine::Rect& whole = q.shapeRect;
    const auto local = CornersOf(q.rect);
    std::array<UiVertex, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Local y grows upwards but v downwards: a quarter of the way up, v is 0.75. A partly
        // filled image shows just its part of the picture, not a squeezed whole.
        const Vector2 uv{(local[i].x - whole.x) / whole.width, 1 - (local[i].y - whole.y) / whole.height};
        corners[i] = Vertex(q, local[i], uv, 3);
    }
    AddQuad(corners, q.sprite);
}

void UiGeometry::AddGlyph(const UiQuad& q, GlyphAtlas& atlas) {
    const GlyphAtlas::Glyph* g = atlas.Find(q.codepoint);
    if (!g) return;
    const float k = q.fontSize / GlyphAtlas::BakeSize;
    const Vector2 o = q.glyphOrigin;
    const std::array<Corner, 4> local{
        Corner{{o.x + g->left * k, o.y + g->bottom * k}, {g->u0, g->v1}},
        Corner{{o.x + g->right * k, o.y + g->bottom * k}, {g->u1, g->v1}},
        Corner{{o.x + g->right * k, o.y + g->top * k}, {g->u1, g->v0}},
        Corner{{o.x + g->left * k, o.y + g->top * k}, {g->u0, g->v0}},
    };
    std::array<UiVertex, 4> corners{};
    const float widening = GlyphWidening(q.outline, q.fontSize);
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = Vertex(q, local[i].local, local[i].uv, 2);
        corners[i].edge = widening;
    }
    AddQuad(corners, AtlasTexture);
}

// The atlas's distance values fall by one half over its padding, in texels at the bake size.
float UiGeometry::GlyphWidening(float outline, float fontSize) {
    if (!(outline > 0) || !(fontSize > 0)) return 0;
    // The outline is scaled to the bake size: for text at half that size, an outline of 1 counts
    // as 2 texels.
    const float texels = outline * GlyphAtlas::BakeSize / fontSize;
    return std::min(0.5f * texels / static_cast<float>(GlyphAtlas::Padding), MaxGlyphWidening);
}

void UiGeometry::Build(const std::vector<UiQuad>& quads, GlyphAtlas& atlas, const PictureCheck& hasPicture) {
    vertices_.clear();
    batches_.clear();
    for (const UiQuad& q : quads) {
        if (q.shape == UiShape::Glyph) {
            AddGlyph(q, atlas);
            continue;
        }
        const bool picture = !q.sprite.empty() && hasPicture && hasPicture(q.sprite);
        // AddPicture divides by the whole's width and height, so shapes without an area go to
        // AddShape.
        if (picture && q.shapeRect.width > 0 && q.shapeRect.height > 0)
            AddPicture(q);
        else
            AddShape(q);
    }
}

} // namespace discturf::render
