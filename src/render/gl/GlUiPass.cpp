/*
 * Draws all UI geometry with one shader program, whose per-vertex mode chooses between plain
 * colour, rounded shape, glyph and picture, so Draw changes only the bound texture between
 * batches. Init must succeed before Draw, because it builds the program and describes the vertex
 * layout that Draw relies on. Draw refreshes the glyph atlas if it is dirty, uploads the pass's
 * vertices in one go, then draws each batch as a range of them. The shader's attribute locations,
 * the Attribute calls in Init and the fields of UiVertex must change together.
 */
#include "render/gl/GlUiPass.h"

#include <cstddef>

namespace discturf::render {

namespace {

// Positions arrive in UI units and are mapped to clip space. With uScreen.x = 400, x = 100 becomes
// 100 / 400 * 2 - 1 = -0.5. y is not flipped, so y = 0 is the bottom edge.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aRadius;
layout(location = 6) in float aMode;
layout(location = 7) in float aEdge;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
out vec2 vLocal;
out vec2 vHalfSize;
out float vRadius;
out float vMode;
out float vEdge;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadius = aRadius;
    vMode = aMode;
    vEdge = aEdge;
}
)";

// Shapes: signed distance to a rounded rectangle, smoothed over one pixel or faded over the soft
// edge's width, centred on the edge (RoundedRect in the render core does the same sums).
// Glyphs: the atlas holds a distance field whose edge is at one half, moved out by the widening
// for outlines. Pictures: texture times colour.
constexpr const char* FragmentSource = R"(
in vec4 vColor;
in vec2 vUv;
in highp vec2 vLocal; // shape distances span whole panels: keep full precision on GLES
in highp vec2 vHalfSize;
in highp float vRadius;
in float vMode;
in highp float vEdge;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    vec4 tint = vColor;
    if (vMode > 0.5 && vMode < 1.5) {
        highp vec2 q = abs(vLocal) - vHalfSize + vec2(vRadius);
        highp float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - vRadius;
        highp float w = max(max(vEdge, fwidth(d)), 1e-4);
        coverage = 1.0 - smoothstep(-0.5 * w, 0.5 * w, d);
    } else if (vMode > 1.5 && vMode < 2.5) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d), 1e-4) * 0.75;
        float edge = 0.5 - vEdge;
        coverage = smoothstep(edge - w, edge + w, d);
    } else if (vMode > 2.5) {
        tint *= texture(uTexture, vUv);
    }
    float alpha = tint.a * coverage;
    if (alpha <= 0.0) discard;
    fragColor = vec4(tint.rgb, alpha);
}
)";

} // namespace

GlUiPass::~GlUiPass() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

bool GlUiPass::Init(std::string& error) {
    // A failed build returns before any buffer or texture exists, so atlasTexture_ stays 0 and the
    // destructor skips it.
    if (!program_.Build(VertexSource, FragmentSource, error)) return false;
    screen_ = program_.Uniform("uScreen");
    atlasSampler_ = program_.Uniform("uTexture");
    // Create leaves the array and buffer bound, which the Attribute calls below depend on.
    buffer_.Create(sizeof(UiVertex));
    buffer_.Attribute(0, 2, offsetof(UiVertex, position));
    buffer_.Attribute(1, 4, offsetof(UiVertex, color));
    buffer_.Attribute(2, 2, offsetof(UiVertex, uv));
    buffer_.Attribute(3, 2, offsetof(UiVertex, local));
    buffer_.Attribute(4, 2, offsetof(UiVertex, halfSize));
    buffer_.Attribute(5, 1, offsetof(UiVertex, radius));
    // The shader compares the mode at half steps: 0 is plain colour, 1 a shape, 2 a glyph, 3 a
    // picture. It is interpolated, so a triangle's three vertices must carry the same value.
    buffer_.Attribute(6, 1, offsetof(UiVertex, mode));
    // Shapes read this as the soft edge's width, never below about a pixel. Glyphs subtract it
    // from one half, so 0.1 moves the outline out to field value 0.4.
    buffer_.Attribute(7, 1, offsetof(UiVertex, edge));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Only level 0 is ever filled, and GL's default minifying filter expects mipmaps, so without
    // this line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void GlUiPass::UploadAtlas(GlyphAtlas& atlas) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are tightly packed single bytes. The default alignment of 4 is put back after the
    // upload for other code that relies on it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Size, GlyphAtlas::Size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlas.MarkUploaded();
}

void GlUiPass::Draw(const UiPass& pass, SpriteTextures& pictures) {
    if (pass.atlas.dirty()) UploadAtlas(pass.atlas);

    glViewport(0, 0, pass.width, pass.height);
    // Without depth testing, batch order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    // The viewport is in pixels but this size is in UI units, so the layout scales with the
    // framebuffer.
    glUniform2f(screen_, pass.uiWidth, pass.uiHeight);
    glUniform1i(atlasSampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    buffer_.Bind();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.vertices.size() * sizeof(UiVertex)),
                 pass.vertices.data(), GL_STREAM_DRAW);
    for (const UiBatch& batch : pass.batches) {
        // Find may load a picture here and bind it while doing so. It runs before this bind takes
        // effect, so the batch's own texture ends up bound.
        glBindTexture(GL_TEXTURE_2D, batch.picture.empty() ? atlasTexture_ : pictures.Find(batch.picture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace discturf::render
