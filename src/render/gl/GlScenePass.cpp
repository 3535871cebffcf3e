/*
 * Draws the scene's batches with one shader program that picks its look from a fill value in the
 * vertices. Init builds the program, the vertex layout and a white texel, and must succeed before
 * Draw. Draw sets the frame's state and uniforms, puts the floor's paint on texture unit 1, then
 * sends each batch through the one vertex buffer with its own texture on unit 0. Run-time textures
 * are uploaded again when their version changes; named pictures come from the sprite store.
 */
#include "render/gl/GlScenePass.h"

#include "engine/Texture2D.h"

#include <algorithm>
#include <cstddef>

namespace discturf::render {

namespace {

// Positions arrive in world space, so the ground point is simply x and z. Shade scales the colour
// but not the alpha, so light does not change how see-through a face is.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aShade;
layout(location = 4) in float aFill;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out float vFill;
out vec2 vGround;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vGround = aPosition.xz;
    vColor = vec4(aColor.rgb * aShade, aColor.a);
    vUv = aUv;
    vFill = aFill;
}
)";

// Fill values as in render::Fill: 0 plain, 1 textured, 2 round, 3 ring, 4 soft blob, 5 rim with
// glow, 6 rimmed picture, 7 the field's paint (its cells sharp, with faint stripes).
constexpr const char* FragmentSource = R"(
in vec4 vColor;
in vec2 vUv;
in float vFill;
in highp vec2 vGround; // world x and z
uniform sampler2D uTexture;
uniform sampler2D uPaint;  // the field's paint
uniform highp vec4 uFloor; // its rectangle: x and z of the bottom left, then of the top right
out vec4 fragColor;

// Pictures keep black in their transparent pixels, so filtered edges come out dark and half
// transparent at once; dividing by the alpha gives the edge its picture's colour.
vec4 Picture(vec2 uv, float bias) {
    vec4 t = texture(uTexture, uv, bias);
    if (t.a > 0.0) t.rgb = min(t.rgb / t.a, vec3(1.0));
    return t;
}

void main() {
    vec4 c = vColor;
    float d = length(vUv - vec2(0.5)) * 2.0;
    if (vFill > 0.5 && vFill < 1.5) {
        c *= Picture(vUv, 0.0);
    } else if (vFill > 1.5 && vFill < 3.5) {
        float edge = fwidth(d) * 1.5;
        c.a *= 1.0 - smoothstep(1.0 - edge, 1.0, d);
        if (vFill > 2.5) c.a *= smoothstep(0.72 - edge, 0.72, d);
    } else if (vFill > 3.5 && vFill < 4.5) {
        c.a *= 1.0 - smoothstep(0.1, 1.0, d);
    } else if (vFill > 4.5 && vFill < 5.5) {
        // The thing covers the middle up to 0.53; the rim is solid to 0.64, the glow fades out.
        float edge = fwidth(d) * 1.5;
        float rim = 1.0 - smoothstep(0.64 - edge, 0.64, d);
        float glow = 0.4 * (1.0 - smoothstep(0.64, 1.0, d));
        c.a *= max(rim, glow);
    } else if (vFill > 5.5 && vFill < 6.5) {
        c *= Picture(vUv, 0.0);
        // A blurrier look at the same picture is below one near its edge: that band is darkened
        // where the picture's colour differs from the paint under it, so a trail reads on the
        // rival's floor while splats on their own colour stay out of sight.
        float inner = texture(uTexture, vUv, 2.5).a;
        float rim = 1.0 - smoothstep(0.45, 0.9, inner);
        vec2 size = vec2(textureSize(uPaint, 0));
        vec2 t = clamp((vGround - uFloor.xy) / max(uFloor.zw - uFloor.xy, vec2(1e-4)), 0.0, 1.0);
        vec3 under = texture(uPaint, (0.5 + t * (size - 1.0)) / size).rgb;
        rim *= smoothstep(0.04, 0.2, distance(under, c.rgb));
        c.rgb *= 1.0 - 0.32 * rim;
    } else if (vFill > 6.5) {
        c *= texture(uTexture, vUv);
        // Faint mown stripes across the floor, twelve from end to end.
        c.rgb *= mod(floor(vUv.y * 12.0), 2.0) < 0.5 ? 1.02 : 0.985;
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

} // namespace

GlScenePass::~GlScenePass() {
    for (auto& [texture, uploaded] : textures_)
        glDeleteTextures(1, &uploaded.id);
    if (white_) glDeleteTextures(1, &white_);
}

bool GlScenePass::Init(std::string& error) {
    if (!program_.Build(VertexSource, FragmentSource, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    texture_ = program_.Uniform("uTexture");
    paint_ = program_.Uniform("uPaint");
    floorRect_ = program_.Uniform("uFloor");
    buffer_.Create(sizeof(DrawVertex));
    // Locations and float counts must match the layout lines in VertexSource; offsetof keeps the
    // offsets right when DrawVertex's fields move.
    buffer_.Attribute(0, 3, offsetof(DrawVertex, position));
    buffer_.Attribute(1, 4, offsetof(DrawVertex, color));
    buffer_.Attribute(2, 2, offsetof(DrawVertex, uv));
    buffer_.Attribute(3, 1, offsetof(DrawVertex, shade));
    buffer_.Attribute(4, 1, offsetof(DrawVertex, fill));
    glBindVertexArray(0);

    // Sampled colours are multiplied into the vertex colour, so white stands for no texture and
    // leaves it as it is.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

GLuint GlScenePass::Bind(const engine::Texture2D* texture) {
    if (!texture) return white_;
    UploadedTexture& up = textures_[texture];
    if (!up.id) glGenTextures(1, &up.id);
    glBindTexture(GL_TEXTURE_2D, up.id);
    // Pixels changed without a new version are not uploaded, and the GL copy stays as it was.
    if (up.version != texture->version()) {
        // The whole buffer goes up at once, as the texture's Apply() promises.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        // Run-time textures are pixel grids (the floor's cells): their pixels stay sharp.
        const GLint filter = GL_NEAREST;
        // Only level 0 is uploaded. GL's default minifying filter reads mipmaps and would leave
        // the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Without clamping, a coordinate of exactly 1 would wrap round to the first texel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        up.version = texture->version();
    }
    return up.id;
}

GLuint GlScenePass::TextureOf(const render::DrawBatch& batch, SpriteTextures& pictures) {
    if (!batch.picture.empty()) {
        const GLuint picture = pictures.Find(batch.picture);
        // A picture that cannot be found falls back to white, so the batch still draws in its
        // vertex colours.
        return picture ? picture : white_;
    }
    return Bind(batch.texture);
}

void GlScenePass::DrawBatch(const render::DrawBatch& batch, SpriteTextures& pictures) {
    // Bind works on the active unit, so unit 0 is chosen before TextureOf runs; otherwise the
    // batch's texture could replace the paint on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOf(batch, pictures));
    if (batch.blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended faces are still tested against depth but do not write it, so they do not hide
        // what is drawn after them.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Replaces the buffer's whole contents, so each batch starts at vertex 0. It acts on the bound
    // GL_ARRAY_BUFFER, which is why Draw binds buffer_ before the loop.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(DrawVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
}

void GlScenePass::Draw(const ScenePass& pass, SpriteTextures& pictures) {
    glViewport(0, 0, pass.width, pass.height);
    glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
    // glClear obeys the depth mask: with writes off, the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so a later batch lying in the same plane draws over an earlier one.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE); // procedural meshes do not all share one winding
    glUseProgram(program_.id());
    // GL_FALSE means no transpose: the matrix data must be column by column.
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, pass.viewProjection.data());
    glUniform1i(texture_, 0);
    glUniform1i(paint_, 1);
    const FloorView& floor = pass.floor;
    glUniform4f(floorRect_, floor.bottomLeft.x, floor.bottomLeft.z, floor.topRight.x, floor.topRight.z);
    glActiveTexture(GL_TEXTURE1);
    Bind(floor.texture);
    glActiveTexture(GL_TEXTURE0);
    buffer_.Bind();
    for (const render::DrawBatch& batch : pass.batches)
        DrawBatch(batch, pictures);
    glBindVertexArray(0);
    // The last batch may have left depth writes off and blending on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace discturf::render
