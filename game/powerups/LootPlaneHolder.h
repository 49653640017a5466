#pragma once

#include <vector>

namespace engine {
class MeshFilter;
}

namespace engine::scene {
template <class T>
class FieldsOf;
}

// The flat plane meshes of one island on which a power-up pickup may appear.
struct LootPlaneHolder {
    std::vector<engine::MeshFilter*> Lootplanes;
    static void Describe(engine::scene::FieldsOf<LootPlaneHolder>& f);
};
