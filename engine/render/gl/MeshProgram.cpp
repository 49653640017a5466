/*
 * Holds the shaders for instanced meshes and looks up their uniform locations once, so setting up
 * a frame only writes values. The vertex stage places each vertex by its instance's matrix, adds
 * the wave and passes on world position, tinted colour and tiled coordinates; the fragment stage
 * lights, textures if asked to, and fogs. Uniform values belong to one program, so the textured
 * and plain variants each need their own SetFrame.
 */
#include "engine/render/gl/MeshProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace engine::gl {

namespace {

// The locations must match those GpuMesh sets up. The wave is computed from world x and z after
// the model matrix, so adjoining instances of equal wave height meet without a step. Tiling comes
// before the offset: uv (0.5, 1) with (4, 2, 0.25, 0) gives (2.25, 2).
constexpr const char* VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aTint;
layout(location = 7) in float aWave;
layout(location = 8) in vec2 aUv;
layout(location = 9) in vec4 aTilingOffset;
uniform mat4 uViewProjection;
uniform float uTime;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    if (aWave > 0.0) {
        world.y += aWave * sin(world.x * 0.55 + uTime * 1.3) * cos(world.z * 0.45 + uTime * 0.9);
    }
    vWorld = world.xyz;
    vColor = aColor * aTint;
    vUv = aUv * aTilingOffset.xy + aTilingOffset.zw;
    gl_Position = uViewProjection * world;
}
)";

// The face normal comes from the screen-space slopes of the world position, which lie in the
// face's plane: flat shading that stays right under any scale and on moving water.
constexpr const char* FRAGMENT = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = uCameraPosition - vWorld;
    if (dot(normal, toCamera) < 0.0) {
        normal = -normal;
    }
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 color = base.rgb * (uAmbientColor + uLightColor * diffuse);
    if (uFogEnd > uFogStart) {
        float fog = clamp((length(toCamera) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
        color = mix(color, uFogColor, fog);
    }
    fragColor = vec4(color, base.a);
}
)";

}  // namespace

// The define has to precede the code that tests it, and ShaderProgram puts the version line before
// both. The locations are read from program_, which must therefore stay declared ahead of them in
// the class.
MeshProgram::MeshProgram(Profile profile, bool textured)
    : program_(profile, VERTEX,
               (textured ? std::string("#define TEXTURED\n") : std::string()) + FRAGMENT,
               textured ? "textured mesh" : "mesh"),
      viewProjection_(program_.Uniform("uViewProjection")),
      cameraPosition_(program_.Uniform("uCameraPosition")),
      lightDirection_(program_.Uniform("uLightDirection")),
      lightColor_(program_.Uniform("uLightColor")),
      ambientColor_(program_.Uniform("uAmbientColor")),
      fogColor_(program_.Uniform("uFogColor")),
      fogStart_(program_.Uniform("uFogStart")),
      fogEnd_(program_.Uniform("uFogEnd")),
      time_(program_.Uniform("uTime")),
      texture_(program_.Uniform("uTexture")) {}

void MeshProgram::SetFrame(const MeshFrame& frame) const {
    // Uniform calls write to the program in use, so this must come first.
    program_.Use();
    UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    Uniform3fv(cameraPosition_, 1, glm::value_ptr(frame.cameraPosition));
    // The shader negates this but does not normalise it, so a vector of length 2 would double the
    // diffuse light.
    Uniform3fv(lightDirection_, 1, glm::value_ptr(frame.lightDirection));
    Uniform3fv(lightColor_, 1, glm::value_ptr(frame.lightColor));
    Uniform3fv(ambientColor_, 1, glm::value_ptr(frame.ambientColor));
    Uniform3fv(fogColor_, 1, glm::value_ptr(frame.fogColor));
    // Fog grows linearly between the two distances: with 20 and 100, a fragment 60 away is half
    // fog. An end not above the start, as in MeshFrame's defaults, turns fog off.
    Uniform1f(fogStart_, frame.fogStart);
    Uniform1f(fogEnd_, frame.fogEnd);
    Uniform1f(time_, frame.time);
    // -1 in the plain variant, which GL ignores.
    Uniform1i(texture_, 0);
}

}  // namespace engine::gl
