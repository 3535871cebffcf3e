/*
 * Compiles a vertex and a fragment shader, links them into one program and reports failures as
 * text. Build stops at the first failure and frees what it had made; a program that links stays in
 * id_ until the destructor deletes it.
 */
#include "render/gl/GlProgram.h"

#include <vector>

namespace discturf::render {

namespace {

#if defined(__EMSCRIPTEN__)
// GLSL ES gives fragment shaders no default float precision, so one is set here, after #version,
// which must come first.
constexpr const char* VersionLine = "#version 300 es\nprecision mediump float;\n";
#else
constexpr const char* VersionLine = "#version 330 core\n";
#endif

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    const std::string full = VersionLine + source;
    // Points into full, which must live until glShaderSource has copied the text.
    const char* text = full.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // The log goes with the shader, so it is read before the delete.
    error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion and goes once the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    error = "link: " + InfoLog(id_, true);
    glDeleteProgram(id_);
    id_ = 0;
    return false;
}

} // namespace discturf::render
