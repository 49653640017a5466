#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/powerups/AdManager_Fake.h"
#include "game/powerups/LootManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace powerup_testing {

constexpr const char* LONG_OFFER = "Loot UI/Long Axe Offer";
constexpr const char* GOLD_OFFER = "Loot UI/Gold Axe Offer";
constexpr const char* AD_PANEL = "Advert/Ad Panel";

// The offer panel of a power-up, and one of its buttons ("Watch" or "Close").
inline std::string Offer(LootType lt) {
    return lt == LootType::longAxe ? LONG_OFFER : GOLD_OFFER;
}
inline std::string OfferButton(LootType lt, const std::string& button) {
    return Offer(lt) + "/Card/" + button;
}

// The pickup of a power-up in the default world.
inline std::string Pickup(LootType lt) {
    return lt == LootType::goldAxe ? "Pickups/Gold Pickaxe" : "Pickups/Long Pickaxe";
}

// A gold pickaxe pickup on the first island, 2.5 m east of where the miner starts.
inline void AddPickupEast(nlohmann::json& scene) {
    scene["objects"].push_back(nlohmann::json::parse(R"({
        "name": "Test Pickup", "tag": "Loot", "position": [2.5, 0.01, 0],
        "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1],
                        "isTrigger": true},
                       {"type": "LootTypeComponent", "LootType": "goldAxe"}]})"));
}

// The default world with the simulated advert lasting `advertSeconds` (AdTimes[1]), its offers
// answered through their buttons, and the trace of what a player sees and hears.
struct PowerupWorld {
    explicit PowerupWorld(float advertSeconds = 5.0f,
                          const std::function<void(nlohmann::json&)>& patch = {})
        : world([&](nlohmann::json& scene) {
              scene["records"]["adSettings"]["AdTimes"][1] = advertSeconds;
              if (patch) {
                  patch(scene);
              }
          }) {}

    game_testing::MainSceneWorld world;
    LootManager& loot = world.Get<LootManager>("Game");
    AdManager_Fake& ad = world.Get<AdManager_Fake>("Advert");
    ui_testing::TraceRecorder trace{{"analytics", "log", "save", "mine", "ui.fill"}};

    // The miner touched a pickup of `lt`.
    void Touch(LootType lt) { loot.OnEnteredLoot.Raise(lt); }
    void Press(const std::string& path) { world.Get<engine::ui::Button>(path).Click(); }
    bool Shown(const std::string& path) { return world.Object(path).activeInHierarchy(); }
    std::string Countdown() {
        return world.Get<engine::ui::Text>(std::string(AD_PANEL) + "/Countdown").text();
    }
    float TimeScale() { return world.world().time().timeScale(); }
    // The trace lines from `from` on that contain `what`.
    std::vector<std::string> Lines(const std::string& what, std::size_t from = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < trace.lines.size(); ++i) {
            if (trace.lines[i].find(what) != std::string::npos) {
                out.push_back(trace.lines[i]);
            }
        }
        return out;
    }
};

}  // namespace powerup_testing
