#include "engine/render/gl/MeshProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace engine::gl {

namespace {

// Everything that is the same across a face is worked out per vertex: the light of the face
// (flat: the triangle takes its last corner's) and the fog, which changes slowly across a face.
// The fragment shader is left with a multiplication, the texture and a mix, most of a frame's
// cost being per pixel under a software renderer or on a phone.
// The texture's level is chosen per vertex too, from the texels a pixel spans there (the
// distance, the angle the surface is seen at, the texture coordinate's rate over the surface):
// choosing it per pixel takes the coordinates' rates between neighbouring pixels, which is
// about a fifth of a textured pixel's cost under a software renderer.
// A normal is carried to the world by the model's cofactor matrix (the inverse transpose up to
// its determinant), which holds under any scale; on water the swell's own slope gives it.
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
layout(location = 10) in vec3 aNormal;
layout(location = 11) in vec2 aUvRate;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform float uFogStart;
uniform float uFogEnd;
// Pixels a unit of length spans across the view at a depth of one.
uniform float uPixelsPerUnit;
#ifdef TEXTURED
uniform sampler2D uTexture;
out float vLod;
#endif
out vec4 vColor;
out vec2 vUv;
flat out vec3 vLight;
out float vFog;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec3 normal = cross(aModel1.xyz, aModel2.xyz) * aNormal.x +
                  cross(aModel2.xyz, aModel0.xyz) * aNormal.y +
                  cross(aModel0.xyz, aModel1.xyz) * aNormal.z;
    if (aWave > 0.0) {
        float across = world.x * 0.55 + uTime * 1.3;
        float along = world.z * 0.45 + uTime * 0.9;
        world.y += aWave * sin(across) * cos(along);
        normal = vec3(-aWave * 0.55 * cos(across) * cos(along), 1.0,
                      aWave * 0.45 * sin(across) * sin(along));
    }
    float size = length(normal);
    normal = size > 0.0 ? normal / size : vec3(0.0, 1.0, 0.0);
    vec3 toCamera = uCameraPosition - world.xyz;
    if (dot(normal, toCamera) < 0.0) {
        normal = -normal;
    }
    vLight = uAmbientColor + uLightColor * max(dot(normal, -uLightDirection), 0.0);
    vFog = uFogEnd > uFogStart
               ? clamp((length(toCamera) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0)
               : 0.0;
    vColor = aColor * aTint;
    vUv = aUv * aTilingOffset.xy + aTilingOffset.zw;
    gl_Position = uViewProjection * world;
#ifdef TEXTURED
    float scale = min(min(length(aModel0.xyz), length(aModel1.xyz)), length(aModel2.xyz));
    vec2 texels = aUvRate * abs(aTilingOffset.xy) * vec2(textureSize(uTexture, 0));
    float facing = max(dot(normal, normalize(toCamera)), 0.0625);
    float spanned = max(texels.x, texels.y) * abs(gl_Position.w) /
                    (max(scale, 1e-6) * uPixelsPerUnit * facing);
    vLod = log2(max(spanned, 1e-6));
#endif
}
)";

constexpr const char* FRAGMENT = R"(
in vec4 vColor;
in vec2 vUv;
flat in vec3 vLight;
in float vFog;
#ifdef TEXTURED
uniform sampler2D uTexture;
in float vLod;
#endif
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= textureLod(uTexture, vUv, vLod);
#endif
    fragColor = vec4(mix(base.rgb * vLight, uFogColor, vFog), base.a);
}
)";

}  // namespace

MeshProgram::MeshProgram(Profile profile, bool textured)
    : program_(profile, (textured ? std::string("#define TEXTURED\n") : std::string()) + VERTEX,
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
      pixelsPerUnit_(program_.Uniform("uPixelsPerUnit")),
      texture_(program_.Uniform("uTexture")) {}

void MeshProgram::SetFrame(const MeshFrame& frame) const {
    program_.Use();
    UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    Uniform3fv(cameraPosition_, 1, glm::value_ptr(frame.cameraPosition));
    Uniform3fv(lightDirection_, 1, glm::value_ptr(frame.lightDirection));
    Uniform3fv(lightColor_, 1, glm::value_ptr(frame.lightColor));
    Uniform3fv(ambientColor_, 1, glm::value_ptr(frame.ambientColor));
    Uniform3fv(fogColor_, 1, glm::value_ptr(frame.fogColor));
    Uniform1f(fogStart_, frame.fogStart);
    Uniform1f(fogEnd_, frame.fogEnd);
    Uniform1f(time_, frame.time);
    Uniform1f(pixelsPerUnit_, frame.pixelsPerUnit);
    // -1 in the plain variant, which GL ignores.
    Uniform1i(texture_, 0);
}

}  // namespace engine::gl
