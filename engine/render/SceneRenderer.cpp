#include "engine/render/SceneRenderer.h"

#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

namespace {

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
uniform sampler2D uTexture;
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
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 color = base.rgb * (uAmbientColor + uLightColor * diffuse);
    if (uFogEnd > uFogStart) {
        float fog = clamp((length(toCamera) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
        color = mix(color, uFogColor, fog);
    }
    fragColor = vec4(color, base.a);
}
)";

}  // namespace

SceneRenderer::SceneRenderer(gl::Profile profile, const std::filesystem::path& fontFile)
    : program_(profile, VERTEX, FRAGMENT, "mesh"),
      viewProjection_(program_.Uniform("uViewProjection")),
      cameraPosition_(program_.Uniform("uCameraPosition")),
      lightDirection_(program_.Uniform("uLightDirection")),
      lightColor_(program_.Uniform("uLightColor")),
      ambientColor_(program_.Uniform("uAmbientColor")),
      fogColor_(program_.Uniform("uFogColor")),
      fogStart_(program_.Uniform("uFogStart")),
      fogEnd_(program_.Uniform("uFogEnd")),
      time_(program_.Uniform("uTime")),
      texture_(program_.Uniform("uTexture")),
      font_(fontFile),
      overlayPass_(profile, font_, sprites_),
      textures_(TextureLibrary::PictureDirectory()) {}

SceneRenderer::~SceneRenderer() = default;

gl::GpuMesh& SceneRenderer::GpuOf(const Mesh& mesh) {
    std::unique_ptr<gl::GpuMesh>& gpu = gpuMeshes_[&mesh];
    if (!gpu) {
        gpu = std::make_unique<gl::GpuMesh>(mesh);
    }
    return *gpu;
}

void SceneRenderer::Render(World& world, glm::ivec2 size, ScreenOverlay* overlay) {
    stats_ = {};
    gl::Viewport(0, 0, size.x, size.y);
    Camera* camera = Camera::FindMain(world.scene());
    const glm::vec4 background =
        camera != nullptr ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    gl::ClearColor(background.r, background.g, background.b, background.a);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera != nullptr && size.x > 0 && size.y > 0) {
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
        drawList_.Collect(world.scene(), viewProjection);
        particleDrawList_.Collect(world.scene(), viewProjection);
        stats_.culled = drawList_.culled() + particleDrawList_.culled();
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LESS);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        gl::FrontFace(GL_CW);
        program_.Use();
        gl::UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
        const glm::vec3 eye = camera->transform().position();
        gl::Uniform3fv(cameraPosition_, 1, glm::value_ptr(eye));
        glm::vec3 direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
        glm::vec3 color{0.8f};
        glm::vec3 ambient{0.4f};
        if (const DirectionalLight* light = DirectionalLight::FindFirst(world.scene())) {
            direction = glm::normalize(light->transform().forward());
            color = light->color * light->intensity;
            ambient = light->ambientColor;
        }
        gl::Uniform3fv(lightDirection_, 1, glm::value_ptr(direction));
        gl::Uniform3fv(lightColor_, 1, glm::value_ptr(color));
        gl::Uniform3fv(ambientColor_, 1, glm::value_ptr(ambient));
        gl::Uniform3fv(fogColor_, 1, glm::value_ptr(glm::vec3(background)));
        gl::Uniform1f(fogStart_, camera->fogStart);
        gl::Uniform1f(fogEnd_, camera->fogEnd);
        gl::Uniform1f(time_, static_cast<float>(world.time().realtimeSinceStartup()));
        gl::ActiveTexture(GL_TEXTURE0);
        gl::Uniform1i(texture_, 0);
        for (const DrawList::Batch& batch : drawList_.batches()) {
            if (!batch.instances.empty()) {
                textures_.Bind(batch.texture);
                GpuOf(*batch.mesh).Draw(batch.instances);
                ++stats_.drawCalls;
                stats_.instances += static_cast<int>(batch.instances.size());
            }
        }
        textures_.Bind(-1);
        DrawParticles();
    }
    if (overlay != nullptr) {
        overlayPass_.Draw(*overlay, size);
        overlay->Clear();
    }
}

// After the opaque meshes, so fading particles show what lies behind them; the framebuffer's own
// alpha is kept, so screenshots stay opaque.
void SceneRenderer::DrawParticles() {
    if (particleDrawList_.batches().empty()) {
        return;
    }
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    for (const ParticleDrawList::Batch& batch : particleDrawList_.batches()) {
        GpuOf(*batch.mesh).Draw(batch.instances);
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(batch.instances.size());
    }
    gl::Disable(GL_BLEND);
}

Image SceneRenderer::ReadPixels(glm::ivec2 size) {
    Image image{size.x, size.y, {}};
    image.rgba.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

}  // namespace engine
