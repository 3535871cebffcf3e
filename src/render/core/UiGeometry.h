// The UI's quads of one frame turned into screen-space triangles for one blended pass, split
// into batches only where the texture changes. Plain images are flat quads; named sprites show
// their pictures, or stand-ins while a picture is missing (rounded rectangles, and discs for
// inline icons, cut with smooth edges from a distance function), and so are images given a corner
// radius or a soft edge (a soft edge's fade is centred on the shape's edge, so its quad grows by
// half the fade); characters come from the glyph atlas, drawn bolder for a text's outline. Knows
// nothing of the GPU.
#pragma once

#include "engine/ui/UiDrawList.h"
#include "render/core/DrawList.h"
#include "render/core/GlyphAtlas.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace discturf::render {

/// One corner of a UI quad as the shader reads it.
struct UiVertex {
    float position[2]; // screen pixels
    float color[4];
    float uv[2];       // glyph atlas
    float local[2];    // shapes: position relative to the whole shape's centre, local units
    float halfSize[2]; // shapes: half the whole shape's size
    float radius;      // shapes: corner radius
    float mode;        // 0 flat, 1 rounded shape, 2 glyph, 3 picture
    float edge;        // shapes: width of the edge's fade; glyphs: how far out the edge moves, in
                       // the atlas's distance values (0 is the glyph's own edge at one half)
};

/// A run of vertices drawn with one texture: a named picture, or the glyph atlas when empty.
struct UiBatch {
    std::string picture;
    std::size_t first = 0, count = 0;
};

class UiGeometry {
public:
    /// The largest move of a glyph's edge, in distance values: the field fades out at the atlas's
    /// padding, and the smoothing needs a little of it.
    static constexpr float MaxGlyphWidening = 0.42f;
    /// How far out a glyph's edge moves for an outline of that width at that font size.
    static float GlyphWidening(float outline, float fontSize);

    /// Rebuilds the triangles of the quads; glyphs are baked into the atlas as they are needed.
    void Build(const std::vector<engine::ui::UiQuad>& quads, GlyphAtlas& atlas,
               const PictureCheck& hasPicture);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

private:
    void AddShape(const engine::ui::UiQuad& q);
    void AddPicture(const engine::ui::UiQuad& q);
    void AddGlyph(const engine::ui::UiQuad& q, GlyphAtlas& atlas);
    void AddQuad(const std::array<UiVertex, 4>& corners, const std::string& picture);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

} // namespace discturf::render
