// A linked GL shader program built from one vertex and one fragment source. The sources are
// written without a #version line; the right one for desktop GL 3.3 or GLES 3 is put in front.
#pragma once

#include "render/gl/GlHeaders.h"

#include <string>

namespace discturf::render {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the compiler's message in error.
    bool Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace discturf::render
