/*
 * Draws each frame in a fixed order: clear, opaque meshes, blended particles, the stretch to the
 * window when the world was drawn smaller, then the overlay. Render and Redraw share DrawScene for
 * all but the overlay, and DrawScene starts the statistics afresh each time. DrawWorld collects
 * both draw lists with one view-projection matrix, gives both mesh programs the same frame values,
 * and uploads a mesh to the GPU the first time a batch needs it. GL state carries over from one
 * step to the next, so the order of the calls matters.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScaleChooser.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

// overlayPass_ is handed font_ and sprites_, so both must stay declared before it in the class:
// members are built in declaration order, whatever the order here.
SceneRenderer::SceneRenderer(gl::Profile profile, const std::filesystem::path& fontFile)
    : plain_(profile, false),
      textured_(profile, true),
      font_(fontFile),
      overlayPass_(profile, font_, sprites_),
      textures_(TextureLibrary::PictureDirectory()) {}

SceneRenderer::~SceneRenderer() = default;

// The key is the mesh's address and entries are not dropped here, so a mesh must stay alive at one
// address while the renderer may draw it.
gl::GpuMesh& SceneRenderer::GpuOf(const Mesh& mesh) {
    std::unique_ptr<gl::GpuMesh>& gpu = gpuMeshes_[&mesh];
    if (!gpu) {
        gpu = std::make_unique<gl::GpuMesh>(mesh);
    }
    return *gpu;
}

void SceneRenderer::SetRenderScale(float scale) {
    renderScale_ = std::clamp(scale, MIN_RENDER_SCALE, MAX_RENDER_SCALE);
}

// For example, 1366 by 768 at 0.625 gives 853.75, rounded to 854, by 480. A side of 0 would come
// out as 1, so DrawScene asks only for sizes above zero.
glm::ivec2 SceneRenderer::SceneSize(glm::ivec2 drawableSize, float scale) {
    const auto side = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
    };
    return {side(drawableSize.x), side(drawableSize.y)};
}

void SceneRenderer::Render(World& world, glm::ivec2 size, ScreenOverlay* overlay) {
    DrawScene(world, size);
    overlayShown_ = overlay != nullptr;
    if (overlay != nullptr) {
        overlayPass_.Draw(*overlay, size);
        overlay->Clear();
    }
}

// Render has already emptied the overlay's shapes, so the overlay pass repeats what it kept from
// its last Draw.
void SceneRenderer::Redraw(World& world, glm::ivec2 size) {
    DrawScene(world, size);
    if (overlayShown_) {
        overlayPass_.DrawAgain(size);
    }
}

void SceneRenderer::DrawScene(World& world, glm::ivec2 size) {
    stats_ = {};
    const bool drawable = size.x > 0 && size.y > 0;
    // Sizes are compared rather than the scale: 400 by 300 at 0.999 rounds back to 400 by 300 and
    // needs no target.
    stats_.sceneSize = drawable ? SceneSize(size, renderScale_) : size;
    // At scale 1 there is no extra pass: the world goes straight to the window.
    const bool offscreen = drawable && stats_.sceneSize != size;
    if (offscreen) {
        sceneTarget_.Bind(stats_.sceneSize);
    } else {
        gl::Viewport(0, 0, size.x, size.y);
    }
    Camera* camera = Camera::FindMain(world.scene());
    const glm::vec4 background =
        camera != nullptr ? camera->backgroundColor : glm::vec4(0, 0, 0, 1);
    gl::ClearColor(background.r, background.g, background.b, background.a);
    // glClear obeys the depth mask; with writes off, the old depths would stay and hide the new
    // frame.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr && drawable) {
        // The aspect is the window's, because the picture is stretched back over it and rounding
        // each side can shift the ratio slightly.
        DrawWorld(world, *camera, static_cast<float>(size.x) / static_cast<float>(size.y),
                  stats_.sceneSize.y);
    }
    if (offscreen) {
        sceneTarget_.PresentTo(size);
    }
}

void SceneRenderer::DrawWorld(World& world, Camera& camera, float aspect, int height) {
    const glm::vec4 background = camera.backgroundColor;
    const glm::mat4 projection = camera.ProjectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * camera.ViewMatrix();
    drawList_.Collect(world.scene(), viewProjection);
    particleDrawList_.Collect(world.scene(), viewProjection);
    stats_.culled = drawList_.culled() + particleDrawList_.culled();
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    // Triangles that run clockwise on screen are the front ones; a mesh wound the other way would
    // lose its visible faces to the culling.
    gl::FrontFace(GL_CW);
    gl::MeshFrame frame;
    frame.viewProjection = viewProjection;
    frame.cameraPosition = camera.transform().position();
    // Stands in when the scene has no directional light; the light colours then keep MeshFrame's
    // defaults.
    frame.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    if (const DirectionalLight* light = DirectionalLight::FindFirst(world.scene())) {
        frame.lightDirection = glm::normalize(light->transform().forward());
        frame.lightColor = light->color * light->intensity;
        frame.ambientColor = light->ambientColor;
    }
    // Fog takes the colour the frame was cleared to, so distant meshes fade into the background.
    frame.fogColor = glm::vec3(background);
    frame.fogStart = camera.fogStart;
    frame.fogEnd = camera.fogEnd;
    frame.time = static_cast<float>(world.time().realtimeSinceStartup());
    // Clip space is 2 high, hence half the height. With a 60 degree vertical field of view and 720
    // rows, 1.732 * 0.5 * 720 is about 624 pixels for a unit at distance 1.
    frame.pixelsPerUnit = projection[1][1] * 0.5f * static_cast<float>(height);
    textured_.SetFrame(frame);
    plain_.SetFrame(frame);
    plain_.Use();
    gl::ActiveTexture(GL_TEXTURE0);
    // State changes only between batches that differ: each makes a software renderer check
    // its state again before the next draw.
    int bound = -1;
    // `bound` starts at -1 with the plain program in use, so leading untextured batches switch
    // nothing. Textures -1, -1, 2, 2, 0 make two switches.
    for (const DrawList::Batch& batch : drawList_.batches()) {
        if (!batch.instances.empty()) {
            if (batch.texture != bound) {
                (batch.texture >= 0 ? textured_ : plain_).Use();
                textures_.Bind(batch.texture);
                bound = batch.texture;
            }
            GpuOf(*batch.mesh).Draw(batch.instances);
            ++stats_.drawCalls;
            stats_.instances += static_cast<int>(batch.instances.size());
        }
    }
    // The last mesh batch may have left the textured program in use, and particles are drawn with
    // the plain one.
    plain_.Use();
    DrawParticles();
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
    // Nothing else here turns blending off, so the next frame's opaque meshes would be blended
    // too.
    gl::Disable(GL_BLEND);
}

Image SceneRenderer::ReadPixels(glm::ivec2 size) {
    Image image{size.x, size.y, {}};
    image.rgba.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    // Rows are packed without gaps, as the row offsets below assume.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows start at the bottom.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards; with 5 rows, 0 and 4 then 1 and 3 change places, and the
    // middle one stays.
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
