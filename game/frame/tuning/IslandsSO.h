#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// The islands' grounds, in the order the gates open them: island 0 is open from the start and
// island i once i gates are open (BridgesDSSO). The camera frames the island the miner is on; a
// relaunch puts the miner back only onto an open one.
class IslandsSO : public engine::Record {
public:
    // Each island's ground as [west, south, east, north] in world metres (x and z).
    const std::vector<glm::vec4>& grounds() const { return grounds_; }
    // The island whose ground holds `at` (its x and z), or -1 for none (a bridge, the sea).
    int IslandAt(glm::vec3 at) const;
    static bool Holds(const glm::vec4& ground, glm::vec3 at) {
        return at.x >= ground.x && at.x <= ground.z && at.z >= ground.y && at.z <= ground.w;
    }

    static void Describe(engine::scene::FieldsOf<IslandsSO>& f);
    // Each ground's west below its east and south below its north.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<glm::vec4> grounds_;
};
