/*
 * Turns the live particles of the active systems into one instance batch per system, dropping a
 * system when the sphere around its particles misses the view. Collect() fills the slot at used_
 * before it knows whether the system is visible, and only a visible one advances used_, so a
 * culled slot is refilled by the next system.
 */
#include "engine/render/ParticleDrawList.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

float ParticleDrawList::ReachOf(const Mesh& mesh) {
    // Entries are keyed by the mesh's address, so a mesh must stay alive and unchanged while its
    // entry is in use.
    if (auto it = reachOfMesh_.find(&mesh); it != reachOfMesh_.end()) {
        return it->second;
    }
    float reach = 0.0f;
    for (const Mesh::Vertex& v : mesh.vertices) {
        reach = std::max(reach, glm::length(v.position));
    }
    reachOfMesh_.emplace(&mesh, reach);
    return reach;
}

void ParticleDrawList::Collect(Scene& scene, const glm::mat4& viewProjection) {
    used_ = 0;
    culled_ = 0;
    const Frustum frustum(viewProjection);
    for (const ParticleSystem* system : scene.Active<ParticleSystem>()) {
        const std::size_t count = system->particleCount();
        if (count == 0) {
            continue;
        }
        // Slots past used_ keep the instance capacity they gained in earlier frames.
        if (used_ == batches_.size()) {
            batches_.emplace_back();
        }
        Batch& batch = batches_[used_];
        batch.mesh = &system->mesh();
        batch.instances.clear();
        const float reach = ReachOf(*batch.mesh);
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        for (std::size_t i = 0; i < count; ++i) {
            const ParticleSystem::Particle p = system->ParticleAt(i);
            const glm::vec3 extent(p.size * reach);
            min = i == 0 ? p.position - extent : glm::min(min, p.position - extent);
            max = i == 0 ? p.position + extent : glm::max(max, p.position + extent);
            const glm::mat4 model =
                glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(p.size));
            batch.instances.push_back({model, p.color, MeshInstance::UNTILED, 0.0f});
        }
        // The sphere encloses the bounding box: the box's centre, with half its diagonal as
        // radius.
        if (!frustum.SphereInView(0.5f * (min + max), 0.5f * glm::length(max - min))) {
            ++culled_;
            continue;
        }
        ++used_;
    }
}

}  // namespace engine
