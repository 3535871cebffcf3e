/*
 * Pairs a vertex array with its buffer: Create comes first, Attribute follows while both are
 * bound, and Bind precedes later uploads or draws.
 */
#include "render/gl/GlVertexBuffer.h"

namespace discturf::render {

GlVertexBuffer::~GlVertexBuffer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlVertexBuffer::Create(std::size_t stride) {
    stride_ = static_cast<GLsizei>(stride);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    Bind();
}

void GlVertexBuffer::Attribute(GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride_, reinterpret_cast<const void*>(offset));
}

void GlVertexBuffer::Bind() const {
    glBindVertexArray(vao_);
    // The array-buffer binding is not part of the vertex array's state, so uploads need it bound
    // separately.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

} // namespace discturf::render
