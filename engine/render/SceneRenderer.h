#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleDrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/MaterialTextures.h"
#include "engine/render/gl/MeshProgram.h"
#include "engine/render/gl/OverlayPass.h"
#include "engine/render/gl/SceneTarget.h"

namespace engine {

class Camera;
class ScreenOverlay;
class World;
struct Mesh;

// Draws a world through its main camera on the current GL context: every active MeshRenderer
// with a MeshFilter whose bounds meet the camera's view (see DrawList), grouped by mesh and
// texture and drawn instanced, textured by its material, flat-shaded and lit by the first
// directional light plus ambient; then every playing
// particle system in view, one instanced call each, blended by its particles' alpha (see
// ParticleDrawList); then the screen overlay on top, its glyphs from the renderer's font atlas
// and its pictures from the renderer's sprite atlas.
// Below a render scale of 1 the meshes and particles are drawn into an offscreen target of that
// fraction of the window's pixels, stretched over the window with linear filtering, and the
// overlay is drawn on top at the window's full resolution; at 1 everything goes straight to the
// window.
// Construct it with the context current and destroy it before the context; it throws
// std::runtime_error when the font, a sprite, a texture or a shader cannot be loaded.
class SceneRenderer {
public:
    // What the last frame drew.
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        // Renderers and particle systems left out because they were outside the camera's view.
        int culled = 0;
        // The pixels the world was drawn at: the drawable size times the render scale.
        glm::ivec2 sceneSize{0, 0};
    };

    explicit SceneRenderer(gl::Profile profile,
                           const std::filesystem::path& fontFile = FontAtlas::DEFAULT_FONT);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one frame into the default framebuffer; clears the overlay's shapes afterwards.
    void Render(World& world, glm::ivec2 drawableSize, ScreenOverlay* overlay);
    // Draws the world as it stands and the last frame's overlay again, as the last Render drew
    // them: what the window shows when asked to while the game stands still.
    void Redraw(World& world, glm::ivec2 drawableSize);
    const Stats& stats() const { return stats_; }
    // The fraction of the window's pixels, on each axis, that the world is drawn at from the next
    // frame on, kept within MIN_RENDER_SCALE..MAX_RENDER_SCALE.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    // The size of the world's picture for a drawable of `drawableSize` at `scale`: each side
    // rounded, at least one pixel.
    static glm::ivec2 SceneSize(glm::ivec2 drawableSize, float scale);
    // The atlas the overlay's glyphs come from; the window offers it to the UI as a service.
    FontAtlas& font() { return font_; }
    // The atlas of the UI's pictures, offered the same way.
    SpriteAtlas& sprites() { return sprites_; }

    // The default framebuffer's pixels, top row first.
    static Image ReadPixels(glm::ivec2 size);

private:
    gl::GpuMesh& GpuOf(const Mesh& mesh);
    // Clears the frame and draws the world into it, at the render scale.
    void DrawScene(World& world, glm::ivec2 size);
    // Draws the meshes and particles through the main camera into the bound framebuffer;
    // `aspect` is the window's, `height` the framebuffer's in pixels.
    void DrawWorld(World& world, Camera& camera, float aspect, int height);
    // Draws this frame's particle batches; the mesh program is in use.
    void DrawParticles();

    gl::MeshProgram plain_;
    gl::MeshProgram textured_;
    FontAtlas font_;
    SpriteAtlas sprites_;
    gl::OverlayPass overlayPass_;
    gl::MaterialTextures textures_;
    gl::SceneTarget sceneTarget_;
    DrawList drawList_;
    ParticleDrawList particleDrawList_;
    std::unordered_map<const Mesh*, std::unique_ptr<gl::GpuMesh>> gpuMeshes_;
    Stats stats_;
    float renderScale_ = 1.0f;
    // Whether the last Render drew an overlay, which Redraw then draws again.
    bool overlayShown_ = false;
};

}  // namespace engine
