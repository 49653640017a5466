#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/MeshInstance.h"

namespace engine {

class Scene;
struct Mesh;

// The particles one frame draws: for every playing ParticleSystem of the scene's index whose
// particles' bounds meet the camera's view, one batch of instances of its unit shape, each
// particle's own position, size and colour. Steady frames reuse every list, so collecting
// allocates nothing.
class ParticleDrawList {
public:
    struct Batch {
        const Mesh* mesh = nullptr;
        std::vector<MeshInstance> instances;
    };

    // Refills the batches from `scene` as a camera with `viewProjection` sees it.
    void Collect(Scene& scene, const glm::mat4& viewProjection);

    // This frame's batches, one per system in view.
    std::span<const Batch> batches() const { return {batches_.data(), used_}; }
    // Playing systems left out of the last frame because all their particles were out of view.
    int culled() const { return culled_; }

private:
    // How far the unit shape reaches from its origin.
    float ReachOf(const Mesh& mesh);

    std::vector<Batch> batches_;
    std::size_t used_ = 0;
    std::unordered_map<const Mesh*, float> reachOfMesh_;
    int culled_ = 0;
};

}  // namespace engine
