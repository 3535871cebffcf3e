// A vertex array with its one vertex buffer of interleaved float attributes.
#pragma once

#include "render/gl/GlHeaders.h"

#include <cstddef>

namespace discturf::render {

class GlVertexBuffer {
public:
    GlVertexBuffer() = default;
    ~GlVertexBuffer();
    GlVertexBuffer(const GlVertexBuffer&) = delete;
    GlVertexBuffer& operator=(const GlVertexBuffer&) = delete;

    /// Makes the array and the buffer for vertices of stride bytes and binds both.
    void Create(std::size_t stride);
    /// A float attribute of size components at offset bytes into each vertex (while bound).
    void Attribute(GLuint index, GLint size, std::size_t offset);
    void Bind() const;

private:
    GLuint vao_ = 0, vbo_ = 0;
    GLsizei stride_ = 0;
};

} // namespace discturf::render
