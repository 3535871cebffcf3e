/*
 * Turns a UI draw list into one array of vertices and a list of texture batches, then draws them
 * in list order, blended and without depth testing. Tessellate hands each quad to AddGlyph,
 * AddPicture or AddShape, which append through AddQuad; Draw then uploads the array and makes one
 * draw call per batch. Render and RenderNotice share vertices_ and batches_, so each of them
 * starts by replacing what the last call left. Init must have succeeded before either is used.
 */
#include "render/UiRenderer.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace render {

namespace {

using engine::Vector2;
using engine::ui::UiQuad;
using engine::ui::UiShape;

// Positions arrive in pixels with y pointing up and are mapped to clip space: on a screen 800
// wide, x = 0 becomes -1, 400 becomes 0 and 800 becomes 1.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aRadius;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
out vec2 vLocal;
out vec2 vHalfSize;
out float vRadius;
out float vMode;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadius = aRadius;
    vMode = aMode;
}
)";

// Shapes: signed distance to a rounded rectangle, one pixel of smoothing at the edge.
// Glyphs: the atlas holds a distance field whose edge is at one half. Pictures: texture times colour.
constexpr const char* FragmentSource = R"(
in vec4 vColor;
in vec2 vUv;
in highp vec2 vLocal; // shape distances span whole panels: keep full precision on GLES
in highp vec2 vHalfSize;
in highp float vRadius;
in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    vec4 tint = vColor;
    if (vMode > 0.5 && vMode < 1.5) {
        highp vec2 q = abs(vLocal) - vHalfSize + vec2(vRadius);
        highp float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - vRadius;
        coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    } else if (vMode > 1.5 && vMode < 2.5) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d), 1e-4) * 0.75;
        coverage = smoothstep(0.5 - w, 0.5 + w, d);
    } else if (vMode > 2.5) {
        tint *= texture(uTexture, vUv);
    }
    float alpha = tint.a * coverage;
    if (alpha <= 0.0) discard;
    fragColor = vec4(tint.rgb, alpha);
}
)";

struct Corner {
    Vector2 local; // local units of the node
    Vector2 uv;
};

/// Corners of a rectangle counter-clockwise from the bottom left.
std::array<Vector2, 4> CornersOf(const engine::Rect& r) {
    // AddQuad relies on this going round the rectangle: it splits the quad along the diagonal from
    // corner 0 to corner 2.
    return {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.xMax(), r.yMax()}, Vector2{r.x, r.yMax()}};
}

// Leaves local, halfSize and radius at zero. The shader reads them in mode 1 alone, and AddShape
// fills them in afterwards.
UiVertex Vertex(const UiQuad& q, Vector2 local, Vector2 uv, float mode) {
    const Vector2 screen = q.mapping.ToScreen(local);
    return {{screen.x, screen.y},
            {q.color.r, q.color.g, q.color.b, q.color.a},
            {uv.x, uv.y},
            {0, 0},
            {0, 0},
            0,
            mode};
}

} // namespace

std::string UiRenderer::DefaultSpriteFolder() {
    return std::string(DISCTURF_ASSETS_DIR) + "/sprites";
}

UiRenderer::UiRenderer(std::string spriteFolder)
    : atlas_(engine::ui::Font::Default()), sprites_(std::move(spriteFolder)) {}

UiRenderer::~UiRenderer() {
    // The id stays 0 until Init creates the texture, so a renderer whose Init never got that far
    // deletes nothing here.
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

bool UiRenderer::Init(std::string& error) {
    if (!program_.Build(VertexSource, FragmentSource, error)) return false;
    screen_ = program_.Uniform("uScreen");
    atlasSampler_ = program_.Uniform("uTexture");
    buffer_.Create(sizeof(UiVertex));
    // Index and component count of each attribute must match the layout locations in VertexSource;
    // a field added to UiVertex needs a line in both places.
    buffer_.Attribute(0, 2, offsetof(UiVertex, position));
    buffer_.Attribute(1, 4, offsetof(UiVertex, color));
    buffer_.Attribute(2, 2, offsetof(UiVertex, uv));
    buffer_.Attribute(3, 2, offsetof(UiVertex, local));
    buffer_.Attribute(4, 2, offsetof(UiVertex, halfSize));
    buffer_.Attribute(5, 1, offsetof(UiVertex, radius));
    buffer_.Attribute(6, 1, offsetof(UiVertex, mode));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The atlas has a single mip level. The default minifying filter expects mipmaps and would
    // leave the texture incomplete, so a plain linear one is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UploadAtlas();
    return true;
}

void UiRenderer::UploadAtlas() {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The atlas has one byte per pixel in tightly packed rows. With the default alignment of 4, a
    // row length that is no multiple of four would be read skewed; the default is put back after
    // the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Size, GlyphAtlas::Size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlas_.MarkUploaded();
}

// Compares with the last batch alone, never an earlier one, because overlapping quads must keep
// their order: textures A, A, B, A make three batches. Each quad adds six vertices, two triangles
// sharing corners 0 and 2.
void UiRenderer::AddQuad(const std::array<UiVertex, 4>& corners, GLuint texture) {
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, vertices_.size(), 0});
    for (int index : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(corners[static_cast<std::size_t>(index)]);
    batches_.back().count += 6;
}

// q.rect is the part to draw and q.shapeRect the whole shape. Distances are measured from the
// centre of the whole, so a part shows its piece of the full outline instead of getting rounded
// corners of its own.
void UiRenderer::AddShape(const UiQuad& q) {
    const Vector2 centre = q.shapeRect.center();
    const Vector2 half{q.shapeRect.width / 2, q.shapeRect.height / 2};
    float radius = q.shape == UiShape::Circle ? std::min(half.x, half.y) : q.cornerRadius;
    // The radius can't exceed half the shorter side. On a 100 by 40 shape a corner radius of 30
    // becomes 20, which is also what a Circle gets there, so it shows as a capsule.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float mode = q.shape == UiShape::Rect ? 0.0f : 1.0f;
    const auto local = CornersOf(q.rect);
    std::array<UiVertex, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = Vertex(q, local[i], {0, 0}, mode);
        const Vector2 rel = local[i] - centre;
        corners[i].local[0] = rel.x;
        corners[i].local[1] = rel.y;
        corners[i].halfSize[0] = half.x;
        corners[i].halfSize[1] = half.y;
        corners[i].radius = radius;
    }
    // Shapes read no texture, so they join whatever batch is open.
    AddQuad(corners, batches_.empty() ? atlasTexture_ : batches_.back().texture);
}

// Needs a shapeRect with positive width and height, since both are divisors; Tessellate checks
// this before calling.
void UiRenderer::AddPicture(const UiQuad& q, GLuint texture) {
    // The part's place in the whole picture; pictures have their top row at v = 0.
    const engine::Rect& whole = q.shapeRect;
    const auto local = CornersOf(q.rect);
    std::array<UiVertex, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        // With a whole starting at x = 10 and 100 wide, a corner at x = 60 gets u = 0.5. The
        // bottom edge gets v = 1 and the top edge v = 0.
        const Vector2 uv{(local[i].x - whole.x) / whole.width, 1 - (local[i].y - whole.y) / whole.height};
        corners[i] = Vertex(q, local[i], uv, 3);
    }
    AddQuad(corners, texture);
}

// A character for which the atlas returns no glyph adds no vertices; the rest of the text is
// unaffected, as each quad carries its own origin.
void UiRenderer::AddGlyph(const UiQuad& q) {
    const GlyphAtlas::Glyph* g = atlas_.Find(q.codepoint);
    if (!g) return;
    // Glyph metrics are in units of the baked size, so text at half of BakeSize has its offsets
    // halved. The atlas coordinates stay as they are.
    const float k = q.fontSize / GlyphAtlas::BakeSize;
    const Vector2 o = q.glyphOrigin;
    const std::array<Corner, 4> local{
        Corner{{o.x + g->left * k, o.y + g->bottom * k}, {g->u0, g->v1}},
        Corner{{o.x + g->right * k, o.y + g->bottom * k}, {g->u1, g->v1}},
        Corner{{o.x + g->right * k, o.y + g->top * k}, {g->u1, g->v0}},
        Corner{{o.x + g->left * k, o.y + g->top * k}, {g->u0, g->v0}},
    };
    std::array<UiVertex, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = Vertex(q, local[i].local, local[i].uv, 2);
    AddQuad(corners, atlasTexture_);
}

void UiRenderer::Tessellate(const engine::ui::UiDrawList& list) {
    vertices_.clear();
    batches_.clear();
    for (const UiQuad& q : list.quads()) {
        if (q.shape == UiShape::Glyph) {
            AddGlyph(q);
            continue;
        }
        // 0 stands for no picture, whether the quad names none or the lookup finds none; such
        // quads fall through to AddShape, as do pictures with an empty shapeRect.
        const GLuint picture = q.sprite.empty() ? 0 : sprites_.Find(q.sprite);
        if (picture && q.shapeRect.width > 0 && q.shapeRect.height > 0)
            AddPicture(q, picture);
        else
            AddShape(q);
    }
}

void UiRenderer::Render(int width, int height) {
    drawList_.Gather();
    Tessellate(drawList_);
    Draw(width, height);
}

// Uses a list of its own, so drawList() still returns what the last Render gathered.
void UiRenderer::RenderNotice(std::string_view text, int width, int height) {
    engine::ui::TextSettings settings;
    // One eighteenth of the shorter side, at least 16: a 1280 by 720 frame gives 40, and anything
    // under 288 pixels gives 16.
    settings.fontSize = std::max(16.0f, static_cast<float>(std::min(width, height)) / 18.0f);
    settings.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    settings.wordWrap = false;
    settings.horizontal = engine::ui::HorizontalAlignment::Center;
    settings.vertical = engine::ui::VerticalAlignment::Middle;
    engine::ui::UiDrawList notice;
    notice.AddText(text, settings, engine::Color::White());
    Tessellate(notice);
    Draw(width, height);
}

// Draws what Tessellate left. With nothing to draw or an empty framebuffer it returns before
// touching GL, and a changed atlas waits for the next call.
void UiRenderer::Draw(int width, int height) {
    if (vertices_.empty() || width <= 0 || height <= 0) return;
    // Must come after tessellation, whose glyph lookups go through the atlas, and before the first
    // draw call that samples it.
    if (atlas_.dirty()) UploadAtlas();

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(atlasSampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    buffer_.Bind();
    // Writes to whichever array buffer is bound, so the Bind above has to come first. The whole
    // store is replaced on each draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    glBindVertexArray(0);
    // Leaves blending off and the depth test on whatever they were before; face culling stays
    // disabled.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace render
