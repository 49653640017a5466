#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

namespace engine {

// The generators of the procedural shapes, and a cache so that every filter showing the same
// description shares one mesh (which the renderer then draws instanced).
class ProceduralMeshes {
public:
    static Mesh Build(const MeshDescription& description);
    // The shared mesh of a description; built on first use, kept for the life of the process.
    static const Mesh& Get(const MeshDescription& description);
};

}  // namespace engine
