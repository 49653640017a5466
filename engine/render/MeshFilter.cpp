#include "engine/render/MeshFilter.h"

#include "engine/render/ProceduralMeshes.h"
#include "engine/scene/Fields.h"

namespace engine {

// Built on first use and again whenever the authored fields changed since, so that scene data
// read after construction and run-time changes are both seen.
const Mesh& MeshFilter::mesh() const {
    const MeshDescription now = description();
    if (mesh_ == nullptr || !(now == built_)) {
        mesh_ = &ProceduralMeshes::Get(now);
        built_ = now;
    }
    return *mesh_;
}

void MeshFilter::SetMesh(const MeshDescription& d) {
    shape = d.shape;
    size = d.size;
    segments = d.segments;
    seed = d.seed;
}

void MeshFilter::Describe(scene::FieldsOf<MeshFilter>& f) {
    f.Field("shape", &MeshFilter::shape)
        .Field("size", &MeshFilter::size)
        .Field("segments", &MeshFilter::segments)
        .Field("seed", &MeshFilter::seed);
}

}  // namespace engine
