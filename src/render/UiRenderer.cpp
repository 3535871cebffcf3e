#include "render/UiRenderer.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace render {

namespace {

using engine::Vector2;
using engine::ui::UiQuad;
using engine::ui::UiShape;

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
// Glyphs: the atlas holds a distance field whose edge is at one half.
constexpr const char* FragmentSource = R"(
in vec4 vColor;
in vec2 vUv;
in vec2 vLocal;
in vec2 vHalfSize;
in float vRadius;
in float vMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    if (vMode > 0.5 && vMode < 1.5) {
        vec2 q = abs(vLocal) - vHalfSize + vec2(vRadius);
        float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - vRadius;
        coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    } else if (vMode > 1.5) {
        float d = texture(uAtlas, vUv).r;
        float w = max(fwidth(d), 1e-4) * 0.75;
        coverage = smoothstep(0.5 - w, 0.5 + w, d);
    }
    float alpha = vColor.a * coverage;
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

void Attribute(GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

struct Corner {
    Vector2 local; // local units of the node
    Vector2 uv;
};

} // namespace

UiRenderer::UiRenderer() : atlas_(engine::ui::Font::Default()) {}

UiRenderer::~UiRenderer() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string& error) {
    if (!program_.Build(VertexSource, FragmentSource, error)) return false;
    screen_ = program_.Uniform("uScreen");
    atlasSampler_ = program_.Uniform("uAtlas");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    Attribute(0, 2, offsetof(UiVertex, position));
    Attribute(1, 4, offsetof(UiVertex, color));
    Attribute(2, 2, offsetof(UiVertex, uv));
    Attribute(3, 2, offsetof(UiVertex, local));
    Attribute(4, 2, offsetof(UiVertex, halfSize));
    Attribute(5, 1, offsetof(UiVertex, radius));
    Attribute(6, 1, offsetof(UiVertex, mode));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UploadAtlas();
    return true;
}

void UiRenderer::UploadAtlas() {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Size, GlyphAtlas::Size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlas_.MarkUploaded();
}

void UiRenderer::AddShape(const UiQuad& q) {
    const engine::Rect& part = q.rect;
    const Vector2 centre = q.shapeRect.center();
    const Vector2 half{q.shapeRect.width / 2, q.shapeRect.height / 2};
    float radius = q.shape == UiShape::Circle ? std::min(half.x, half.y) : q.cornerRadius;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float mode = q.shape == UiShape::Rect ? 0.0f : 1.0f;
    const std::array<Vector2, 4> corners{Vector2{part.x, part.y}, Vector2{part.xMax(), part.y},
                                         Vector2{part.xMax(), part.yMax()}, Vector2{part.x, part.yMax()}};
    for (int index : {0, 1, 2, 0, 2, 3}) {
        const Vector2 local = corners[static_cast<std::size_t>(index)];
        const Vector2 screen = q.mapping.ToScreen(local);
        const Vector2 rel = local - centre;
        vertices_.push_back({{screen.x, screen.y},
                             {q.color.r, q.color.g, q.color.b, q.color.a},
                             {0, 0},
                             {rel.x, rel.y},
                             {half.x, half.y},
                             radius,
                             mode});
    }
}

void UiRenderer::AddGlyph(const UiQuad& q) {
    const GlyphAtlas::Glyph* g = atlas_.Find(q.codepoint);
    if (!g) return;
    const float k = q.fontSize / GlyphAtlas::BakeSize;
    const Vector2 o = q.glyphOrigin;
    const std::array<Corner, 4> corners{
        Corner{{o.x + g->left * k, o.y + g->bottom * k}, {g->u0, g->v1}},
        Corner{{o.x + g->right * k, o.y + g->bottom * k}, {g->u1, g->v1}},
        Corner{{o.x + g->right * k, o.y + g->top * k}, {g->u1, g->v0}},
        Corner{{o.x + g->left * k, o.y + g->top * k}, {g->u0, g->v0}},
    };
    for (int index : {0, 1, 2, 0, 2, 3}) {
        const Corner& c = corners[static_cast<std::size_t>(index)];
        const Vector2 screen = q.mapping.ToScreen(c.local);
        vertices_.push_back({{screen.x, screen.y},
                             {q.color.r, q.color.g, q.color.b, q.color.a},
                             {c.uv.x, c.uv.y},
                             {0, 0},
                             {0, 0},
                             0,
                             2});
    }
}

void UiRenderer::Tessellate() {
    vertices_.clear();
    for (const UiQuad& q : drawList_.quads()) {
        if (q.shape == UiShape::Glyph)
            AddGlyph(q);
        else
            AddShape(q);
    }
}

void UiRenderer::Render(int width, int height) {
    drawList_.Gather();
    Tessellate();
    if (vertices_.empty() || width <= 0 || height <= 0) return;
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
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace render
