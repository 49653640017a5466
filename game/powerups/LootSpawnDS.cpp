/*
 * Describes the pickup spawn planes to the scene loader and checks them before play. Each bad
 * entry is reported under its own path, such as LootPlaneHolders[1].Lootplanes[0], and the loops
 * carry on, so one pass lists all the problems found. LootSpawnManager relies on these checks when
 * it indexes islands, planes and vertices without testing them again.
 */
#include "game/powerups/LootSpawnDS.h"

#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshVertices.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void LootPlaneHolder::Describe(engine::scene::FieldsOf<LootPlaneHolder>& f) {
    f.Field("Lootplanes", &LootPlaneHolder::Lootplanes);
}

void LootSpawnDS::Describe(engine::scene::FieldsOf<LootSpawnDS>& f) {
    f.Field("LootPlaneHolders", &LootSpawnDS::lootPlaneHolders_);
}

void LootSpawnDS::CheckSceneData(engine::scene::DataCheck& check) const {
    if (lootPlaneHolders_.empty()) {
        check.Error("LootPlaneHolders", "needs an entry for the starting island at least");
    }
    for (std::size_t a = 0; a < lootPlaneHolders_.size(); ++a) {
        const std::string area = "LootPlaneHolders[" + std::to_string(a) + "].Lootplanes";
        const std::vector<engine::MeshFilter*>& planes = lootPlaneHolders_[a].Lootplanes;
        if (planes.empty()) {
            check.Error(area, "needs at least one plane");
        }
        for (std::size_t p = 0; p < planes.size(); ++p) {
            const std::string at = area + "[" + std::to_string(p) + "]";
            // Null is tested first because counting the vertices dereferences the plane. The
            // highest vertex read when spawning is 110, hence the minimum of 111.
            if (planes[p] == nullptr) {
                check.Error(at, "must name an object with a mesh filter");
            } else if (engine::VertexCount(*planes[p]) < PLANE_VERTICES) {
                check.Error(at, "has " + std::to_string(engine::VertexCount(*planes[p])) +
                                    " vertices; a spawn plane needs the 11 x 11 grid of a plane "
                                    "mesh (at least 111)");
            }
        }
    }
}
