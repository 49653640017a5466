#pragma once

#include <string>
#include <string_view>

#include "engine/render/gl/Gl.h"

namespace engine::gl {

// A linked vertex and fragment shader pair. The sources are written once in the common subset
// of GLSL ES 3.00 and GLSL 3.30; the version line (and default precision on ES) is prefixed to
// match the context. Throws std::runtime_error with the compiler's log on failure.
class ShaderProgram {
public:
    ShaderProgram(Profile profile, std::string_view vertexSource, std::string_view fragmentSource,
                  const std::string& label);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { UseProgram(program_); }
    GLint Uniform(const char* name) const { return GetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine::gl
