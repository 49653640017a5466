#pragma once

#include "engine/core/Component.h"
#include "engine/render/MeshShape.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

struct Mesh;

// The mesh an object shows: a procedural shape with its parameters (see MeshShape.h). Filters
// with equal descriptions share one mesh.
class MeshFilter : public Component {
public:
    MeshShape shape = MeshShape::box;
    glm::vec3 size{1.0f};
    std::int32_t segments = 0;
    std::int32_t seed = 0;

    // The mesh in local coordinates; its vertices are what spawners and bounds read.
    const Mesh& mesh() const;
    MeshDescription description() const { return {shape, size, segments, seed}; }
    // Puts another shape on the filter, as when the pickaxe turns to gold.
    void SetMesh(const MeshDescription& description);

    static void Describe(scene::FieldsOf<MeshFilter>& f);

private:
    mutable const Mesh* mesh_ = nullptr;
    mutable MeshDescription built_;
};

}  // namespace engine
