#pragma once

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace game_testing {

// The default world, started from the shipped scene file after `patch` has changed its data (a
// record's numbers, say): the game's real composition with the values a test needs.
class MainSceneWorld : public testing_support::RuntimeFixture {
public:
    explicit MainSceneWorld(const std::function<void(nlohmann::json&)>& patch = {})
        : RuntimeFixture(GameRegistry()) {
        std::ifstream in(GEM_ASSETS_DIR "/scenes/main.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        if (patch) {
            patch(scene);
        }
        runtime().LoadSceneText(scene.dump(), "main.json", GEM_ASSETS_DIR "/scenes");
    }
};

}  // namespace game_testing
