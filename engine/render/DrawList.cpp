/*
 * Turns the scene's active mesh renderers into per-frame instance lists. Collect empties the
 * lists, finds each renderer's batch through BatchOf, tests its bounding sphere against the view
 * and appends an instance if it shows. Batches outlive the frame, while batchOf_ maps a mesh and
 * texture to a position in batches_, so the two must change together.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

DrawList::Batch& DrawList::BatchOf(const Mesh& mesh, int texture) {
    if (auto it = batchOf_.find({&mesh, texture}); it != batchOf_.end()) {
        return batches_[it->second];
    }
    Batch batch;
    batch.mesh = &mesh;
    batch.texture = texture;
    if (!mesh.vertices.empty()) {
        glm::vec3 min = mesh.vertices.front().position;
        glm::vec3 max = min;
        for (const Mesh::Vertex& v : mesh.vertices) {
            min = glm::min(min, v.position);
            max = glm::max(max, v.position);
        }
        // The sphere is centred on the bounding box and reaches the farthest vertex: a cube of
        // side 2 gets radius 1.73. A mesh without vertices keeps radius 0.
        batch.centre = 0.5f * (min + max);
        for (const Mesh::Vertex& v : mesh.vertices) {
            batch.radius = std::max(batch.radius, glm::length(v.position - batch.centre));
        }
    }
    // Smaller meshes first: the large surfaces behind them (the sea, the islands) come last, so
    // the depth test spares shading what they hide. A new batch shifts the ones after it.
    const auto at = std::upper_bound(batches_.begin(), batches_.end(), batch.radius,
                                     [](float r, const Batch& b) { return r < b.radius; });
    const auto index = static_cast<std::size_t>(at - batches_.begin());
    // Positions at or after the insertion point move up by one before the new key is stored, so
    // the new entry is not shifted itself. With radii 1 and 3, a 2 goes in at 1 and the 3 moves
    // from 1 to 2.
    for (auto& [key, i] : batchOf_) {
        i += i >= index ? 1 : 0;
    }
    batchOf_.emplace(std::pair{&mesh, texture}, index);
    return *batches_.insert(at, std::move(batch));
}

void DrawList::Collect(Scene& scene, const glm::mat4& viewProjection) {
    for (Batch& batch : batches_) {
        batch.instances.clear();
    }
    culled_ = 0;
    const Frustum frustum(viewProjection);
    for (MeshRenderer* renderer : scene.Active<MeshRenderer>()) {
        const MeshFilter* filter = renderer->filter();
        if (filter == nullptr) {
            continue;
        }
        const Material* material = renderer->material(0);
        const int texture = material != nullptr && !material->texture.empty()
                                ? TextureLibrary::IndexOf(material->texture)
                                : -1;
        // The reference holds only until the next BatchOf call, which may insert into batches_ and
        // move its elements.
        Batch& batch = BatchOf(filter->mesh(), texture);
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(batch.centre, 1.0f));
        // The longest matrix column is the largest axis scale: for (1, 2, 3) it is 3.
        const float scale =
            std::sqrt(std::max({glm::dot(model[0], model[0]), glm::dot(model[1], model[1]),
                                glm::dot(model[2], model[2])}));
        // Waves lift the surface in world units, whatever the scale.
        const float radius = batch.radius * scale + std::abs(renderer->waveHeight);
        if (!frustum.SphereInView(centre, radius)) {
            ++culled_;
            continue;
        }
        if (material == nullptr) {
            batch.instances.push_back(
                {model, renderer->color, MeshInstance::UNTILED, renderer->waveHeight});
        } else {
            batch.instances.push_back({model, renderer->color * material->color,
                                       glm::vec4(material->tiling, material->offset),
                                       renderer->waveHeight});
        }
    }
}

}  // namespace engine
