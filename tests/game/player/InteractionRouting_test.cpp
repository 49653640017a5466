#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// A pickup trigger at `position`, tagged "Loot", of kind `kind` (none: no kind marker at all).
nlohmann::json Pickup(const std::string& name, const std::string& kind, float x) {
    nlohmann::json components = nlohmann::json::array();
    if (!kind.empty()) {
        components.push_back({{"type", "LootTypeComponent"}, {"LootType", kind}});
    }
    components.push_back({{"type", "BoxCollider"}, {"size", {1.0, 1.0, 1.0}}, {"isTrigger", true}});
    return {
        {"name", name}, {"tag", "Loot"}, {"position", {x, 0.5, 0.0}}, {"components", components}};
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& l) { return l.find(part) != std::string::npos; });
    return found;
}

// The miner starts on a gold pickup: the contact's start reaches the loot part with the
// pickup's own kind; a pickup far away says nothing.
TEST(InteractionRouting, TouchingAPickupTellsItsKind) {
    ui_testing::TraceRecorder trace;
    MainSceneWorld world([](nlohmann::json& scene) {
        scene["objects"].push_back(Pickup("Gold Pickup", "goldAxe", 0.0f));
        scene["objects"].push_back(Pickup("Long Pickup", "longAxe", 40.0f));
    });
    world.Frames(2);
    const auto told = Matching(trace.lines, "OnEnteredLoot");
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(trace.lines);
    EXPECT_NE(told[0].find("goldAxe"), std::string::npos) << told[0];
}

// A "Loot" object without its kind marker is a scene fault: logged with its path, ignored.
TEST(InteractionRouting, APickupWithoutAKindIsLoggedAndIgnored) {
    engine::LogCapture log;
    ui_testing::TraceRecorder trace;
    MainSceneWorld world(
        [](nlohmann::json& scene) { scene["objects"].push_back(Pickup("Bare Pickup", "", 0.0f)); });
    world.Frames(2);
    EXPECT_TRUE(Matching(trace.lines, "OnEnteredLoot").empty());
    EXPECT_FALSE(Matching(log.Lines(), "Bare Pickup").empty())
        << ::testing::PrintToString(log.Lines());
}

}  // namespace
