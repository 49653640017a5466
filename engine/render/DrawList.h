#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/MeshInstance.h"

namespace engine {

class Scene;
struct Mesh;

// What one frame draws, worked out on the CPU: the scene's active mesh renderers (from its
// index, never a walk of the scene) whose bounds meet the camera's view, grouped by mesh as
// instances. Steady frames reuse every list, so collecting allocates nothing.
class DrawList {
public:
    struct Batch {
        const Mesh* mesh = nullptr;
        // The mesh's bounding sphere in its own coordinates.
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        std::vector<MeshInstance> instances;
    };

    // Refills the batches from `scene` as a camera with `viewProjection` sees it.
    void Collect(Scene& scene, const glm::mat4& viewProjection);

    // Every mesh met so far, in the order first met; the ones out of view this frame have no
    // instances.
    const std::vector<Batch>& batches() const { return batches_; }
    // Renderers left out of the last frame because their bounds were outside the view.
    int culled() const { return culled_; }

private:
    Batch& BatchOf(const Mesh& mesh);

    std::vector<Batch> batches_;
    std::unordered_map<const Mesh*, std::size_t> batchOfMesh_;
    int culled_ = 0;
};

}  // namespace engine
