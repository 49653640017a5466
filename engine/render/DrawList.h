#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <utility>
#include <vector>

#include "engine/render/MeshInstance.h"

namespace engine {

class Scene;
struct Mesh;

// What one frame draws, worked out on the CPU: the scene's active mesh renderers (from its
// index, never a walk of the scene) whose bounds meet the camera's view, grouped by mesh and
// texture as instances: each batch is one draw call. Steady frames reuse every list, so
// collecting allocates nothing.
class DrawList {
public:
    struct Batch {
        const Mesh* mesh = nullptr;
        // The texture's position in TextureLibrary::Names(), or -1 for none (plain white).
        int texture = -1;
        // The mesh's bounding sphere in its own coordinates.
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        std::vector<MeshInstance> instances;
    };

    // Refills the batches from `scene` as a camera with `viewProjection` sees it.
    void Collect(Scene& scene, const glm::mat4& viewProjection);

    // Every mesh and texture met so far, smallest mesh first (so that the sea and the islands,
    // drawn last, shade only what shows); the ones out of view this frame have no instances.
    const std::vector<Batch>& batches() const { return batches_; }
    // Renderers left out of the last frame because their bounds were outside the view.
    int culled() const { return culled_; }

private:
    Batch& BatchOf(const Mesh& mesh, int texture);

    std::vector<Batch> batches_;
    std::map<std::pair<const Mesh*, int>, std::size_t> batchOf_;
    int culled_ = 0;
};

}  // namespace engine
