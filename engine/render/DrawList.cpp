#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// The six planes of the view's frustum, each (normal, distance) with the inside positive, from
// the rows of the view-projection matrix.
using Frustum = std::array<glm::vec4, 6>;

Frustum FrustumOf(const glm::mat4& m) {
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    Frustum planes{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : planes) {
        p /= glm::length(glm::vec3(p));
    }
    return planes;
}

bool SphereInView(const Frustum& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace

DrawList::Batch& DrawList::BatchOf(const Mesh& mesh) {
    if (auto it = batchOfMesh_.find(&mesh); it != batchOfMesh_.end()) {
        return batches_[it->second];
    }
    Batch batch;
    batch.mesh = &mesh;
    if (!mesh.vertices.empty()) {
        glm::vec3 min = mesh.vertices.front().position;
        glm::vec3 max = min;
        for (const Mesh::Vertex& v : mesh.vertices) {
            min = glm::min(min, v.position);
            max = glm::max(max, v.position);
        }
        batch.centre = 0.5f * (min + max);
        for (const Mesh::Vertex& v : mesh.vertices) {
            batch.radius = std::max(batch.radius, glm::length(v.position - batch.centre));
        }
    }
    batchOfMesh_.emplace(&mesh, batches_.size());
    batches_.push_back(std::move(batch));
    return batches_.back();
}

void DrawList::Collect(Scene& scene, const glm::mat4& viewProjection) {
    for (Batch& batch : batches_) {
        batch.instances.clear();
    }
    culled_ = 0;
    const Frustum frustum = FrustumOf(viewProjection);
    for (MeshRenderer* renderer : scene.Active<MeshRenderer>()) {
        const MeshFilter* filter = renderer->filter();
        if (filter == nullptr) {
            continue;
        }
        Batch& batch = BatchOf(filter->mesh());
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(batch.centre, 1.0f));
        const float scale =
            std::sqrt(std::max({glm::dot(model[0], model[0]), glm::dot(model[1], model[1]),
                                glm::dot(model[2], model[2])}));
        // Waves lift the surface in world units, whatever the scale.
        const float radius = batch.radius * scale + std::abs(renderer->waveHeight);
        if (!SphereInView(frustum, centre, radius)) {
            ++culled_;
            continue;
        }
        batch.instances.push_back({model, renderer->color, renderer->waveHeight});
    }
}

}  // namespace engine
