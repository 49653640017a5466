/*
 * Finds the ground rectangle that holds a point, and checks the rectangles' edges.
 */
#include "game/frame/tuning/IslandsSO.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

int IslandsSO::IslandAt(glm::vec3 at) const {
    // Holds includes all four edges, so a point on a shared border goes to the lower index.
    for (std::size_t i = 0; i < grounds_.size(); ++i) {
        if (Holds(grounds_[i], at)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void IslandsSO::Describe(engine::scene::FieldsOf<IslandsSO>& f) {
    f.Field("grounds", &IslandsSO::grounds_);
}

void IslandsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    for (std::size_t i = 0; i < grounds_.size(); ++i) {
        const glm::vec4& g = grounds_[i];
        // Negated so that a NaN edge fails too; equal edges, such as west 3 and east 3, are also
        // rejected.
        if (!(g.x < g.z && g.y < g.w)) {
            check.Error("grounds[" + std::to_string(i) + "]",
                        "expected [west, south, east, north] in metres, west below east and "
                        "south below north");
        }
    }
}
