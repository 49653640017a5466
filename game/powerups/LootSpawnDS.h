#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/powerups/LootPlaneHolder.h"

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

// Where pickups may appear, one entry per island in the order bridges open them: entry 0 from
// the start, entry k once k bridges are open. Every entry has at least one plane, and every plane
// is a grid of at least PLANE_VERTICES vertices whose vertices 0, 10 and 110 are three corners
// (0 the one shared by the two edges), as the 11 x 11 plane mesh is; the load refuses anything
// else.
class LootSpawnDS : public engine::Component {
public:
    static constexpr std::size_t PLANE_VERTICES = 111;

    const std::vector<LootPlaneHolder>& LootPlaneHolders() const { return lootPlaneHolders_; }

    static void Describe(engine::scene::FieldsOf<LootSpawnDS>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<LootPlaneHolder> lootPlaneHolders_;
};
