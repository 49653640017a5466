/*
 * Compiles a vertex and a fragment shader, links them into a program and owns the result. Each
 * failure is thrown with the caller's label and GL's log, after deleting the GL objects made so
 * far.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::gl {

namespace {

// GLSL wants the version line before any other code, so this is joined ahead of the source. ES has
// no default float precision in fragment shaders, so one is declared.
std::string Prefix(Profile profile) {
    return profile == Profile::ES3 ? "#version 300 es\nprecision highp float;\n"
                                   : "#version 330 core\n";
}

GLuint Compile(GLenum kind, const std::string& source, const std::string& label) {
    const GLuint shader = CreateShader(kind);
    const char* text = source.c_str();
    ShaderSource(shader, 1, &text, nullptr);
    CompileShader(shader);
    GLint ok = GL_FALSE;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating zero and may be 0; keeping at least one
        // byte makes log.data() a valid empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        DeleteShader(shader);
        throw std::runtime_error(label + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log.data());
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(Profile profile, std::string_view vertexSource,
                             std::string_view fragmentSource, const std::string& label) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, Prefix(profile) + std::string(vertexSource), label);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, Prefix(profile) + std::string(fragmentSource), label);
    } catch (...) {
        // If the fragment shader fails, nothing else would delete the finished vertex shader.
        DeleteShader(vs);
        throw;
    }
    program_ = CreateProgram();
    AttachShader(program_, vs);
    AttachShader(program_, fs);
    LinkProgram(program_);
    // Attached shaders are only marked for deletion and go when the program does.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = GL_FALSE;
    GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        GetProgramInfoLog(program_, sizeof log, nullptr, log);
        // The destructor does not run when the constructor throws, so the program is deleted by
        // hand, after its log has been read.
        DeleteProgram(program_);
        throw std::runtime_error(label + " program: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    DeleteProgram(program_);
}

}  // namespace engine::gl
