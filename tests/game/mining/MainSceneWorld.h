#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/scene/ComposedScene.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace game_testing {

// The default world, started from the shipped scene file after `patch` has changed its data (a
// record's numbers, say): the game's real composition with the values a test needs.
class MainSceneWorld : public testing_support::RuntimeFixture {
public:
    explicit MainSceneWorld(const std::function<void(nlohmann::json&)>& patch = {})
        : RuntimeFixture(GameRegistry()) {
        nlohmann::json scene =
            engine::scene::ComposedScene::FromFile(GEM_ASSETS_DIR "/scenes/main.json").json;
        if (patch) {
            patch(scene);
        }
        runtime().LoadSceneText(scene.dump(), "main.json", GEM_ASSETS_DIR "/scenes");
    }
};

}  // namespace game_testing
