#pragma once

#include <vector>

#include "engine/scene/FieldsFwd.h"

namespace engine {
class MeshFilter;
}

// The flat plane meshes of one island on which a power-up pickup may appear.
struct LootPlaneHolder {
    std::vector<engine::MeshFilter*> Lootplanes;
    static void Describe(engine::scene::FieldsOf<LootPlaneHolder>& f);
};
