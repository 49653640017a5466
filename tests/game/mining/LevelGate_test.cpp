#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/WorldText.h"
#include "game/frame/AnimationParameters.h"
#include "game/mining/MineHitAreaCollisionDetector.h"
#include "game/mining/MineManager.h"
#include "game/persistence/PreferenceStore.h"
#include "game/powerups/PickaxeShapeManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using game_testing::MainSceneWorld;

constexpr const char* LEVEL_1 = "Rocks/Rock JSP 1";
constexpr const char* LEVEL_3 = "Rocks/Rock QRZ 1";
constexpr const char* LEVEL_5 = "Rocks/Rock LAP 1";
constexpr float GROW = 0.3f;  // the label's grow and shrink time in the default world

// The first island of the default world with rocks requiring levels 1, 3 and 5 (jasper, quartz,
// and a lapis rock in place of the fourth jasper one), started from a saved level in a data
// directory of its own.
class LevelGate : public ::testing::Test {
protected:
    ~LevelGate() override {
        world_.reset();
        engine::DataDirectory::Override(previous_);
    }

    void Start(int savedLevel) {
        engine::DataDirectory::Override(dir_.Path());
        PreferenceStore::Instance().SetInt("Lvl", savedLevel);
        PreferenceStore::Instance().SetInt("Xp", 0);
        PreferenceStore::Instance().Save();
        world_ = std::make_unique<MainSceneWorld>([](nlohmann::json& scene) {
            scene["records"]["rockJSP"]["MinLevelReq"] = 1;
            scene["records"]["rockQRZ"]["MinLevelReq"] = 3;
            scene["records"]["rockLAP"]["MinLevelReq"] = 5;
            // The experience each level needs, pinned with the rocks' levels: 70 leaves level 4.
            scene["records"]["playerLevelSettings"]["XpLevel"] = {0, 10, 25, 45, 70, 100, 140};
            for (nlohmann::json& group : scene["objects"]) {
                if (group["name"] != "Rocks") {
                    continue;
                }
                for (nlohmann::json& rock : group["children"]) {
                    if (rock["name"] == "Rock JSP 4") {
                        rock["template"] = "rockLAP";
                        rock["name"] = "Rock LAP 1";
                    }
                }
            }
        });
        world_->Frames(1);
    }

    MainSceneWorld& world() { return *world_; }
    // The miner just south of a rock, facing it; or back at the start, clear of every rock.
    void StandAt(const std::string& rock) {
        Miner().SetPosition(world_->Object(rock).transform().position() +
                            glm::vec3(0.0f, 0.04f, 1.3f));
    }
    void StandClear() { Miner().SetPosition({0.0f, 0.04f, 0.0f}); }
    engine::Transform& Miner() { return world_->Object("Miner").transform(); }
    bool Swinging() {
        return world_->Get<engine::Animator>("Miner/Body").GetBool(AnimationParameters::IsHitting);
    }
    float LabelScale(const std::string& rock) {
        return world_->Object(rock + "/Level Label").transform().localScale().x;
    }
    const std::string& LabelText(const std::string& rock) {
        return world_->Get<engine::ui::WorldText>(rock + "/Level Label").text();
    }
    int HP(const std::string& rock) { return world_->Get<MineManager>(rock).CurrentHP(); }
    // As the runner's --state reports it.
    bool Locked(const std::string& rock) {
        const nlohmann::json state = engine::HeadlessRunner::State(world_->runtime());
        for (const nlohmann::json& r : state["rocks"]) {
            if (r["path"] == rock) {
                return r["locked"].get<bool>();
            }
        }
        ADD_FAILURE() << "no state of " << rock;
        return false;
    }
    PlayerLevelManager& Level() { return world_->Get<PlayerLevelManager>("Game"); }
    std::size_t Tweens() {
        return world_->world().Service<engine::tween::TweenRunner>().ActiveCount();
    }

private:
    std::filesystem::path previous_ = engine::DataDirectory::Get();
    storetest::TempDir dir_;
    std::unique_ptr<MainSceneWorld> world_;
};

TEST_F(LevelGate, ALevelThreePlayerMinesTheRocksOfLevelsOneAndThreeButNotFive) {
    Start(3);
    struct Visit {
        const char* rock;
        int full;
        bool locked;
    };
    for (const Visit& v :
         {Visit{LEVEL_1, 5, false}, Visit{LEVEL_3, 6, false}, Visit{LEVEL_5, 8, true}}) {
        SCOPED_TRACE(v.rock);
        EXPECT_EQ(Locked(v.rock), v.locked);
        StandAt(v.rock);
        world().Seconds(2.0);
        EXPECT_EQ(Swinging(), !v.locked);
        EXPECT_EQ(HP(v.rock) < v.full, !v.locked) << "struck by the swing";
        EXPECT_FLOAT_EQ(LabelScale(v.rock), v.locked ? 1.0f : 0.0f);
        StandClear();
        world().Seconds(GROW + 0.1);
        EXPECT_FALSE(Swinging());
        EXPECT_FLOAT_EQ(LabelScale(v.rock), 0.0f);
    }
    EXPECT_EQ(LabelText(LEVEL_5), "Level 5\nrequired");
    EXPECT_EQ(LabelText(LEVEL_1), "Level 1\nrequired") << "written, though never shown";
}

// Half grown, the label shrinks from where it is, and only one tween drives it at a time: the
// runner's count is read around the rock trigger's own events, within one frame, so that tweens
// of the rest of the world cannot come between.
TEST_F(LevelGate, TheLabelGrowsAndShrinksFromWhereItIsWithOneTweenAtATime) {
    Start(3);
    auto& area = world().Get<MineHitAreaCollisionDetector>(std::string(LEVEL_5) + "/Level Area");
    StandAt(LEVEL_5);
    world().Seconds(GROW / 2);
    const float half = LabelScale(LEVEL_5);
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 1.0f);
    const std::size_t running = Tweens();
    area.OnPlayerExitedHitArea.Raise();
    EXPECT_EQ(Tweens(), running) << "the grow was replaced, not left running beside the shrink";
    area.OnPlayerEnteredHitArea.Raise();
    area.OnPlayerExitedHitArea.Raise();
    EXPECT_EQ(Tweens(), running);
    StandClear();
    world().Frames(2);
    EXPECT_LT(LabelScale(LEVEL_5), half);
    world().Seconds(GROW);
    EXPECT_FLOAT_EQ(LabelScale(LEVEL_5), 0.0f);
}

TEST_F(LevelGate, LevellingUpFromFourToFiveAwayFromTheRockUnlocksIt) {
    Start(4);
    ASSERT_TRUE(Locked(LEVEL_5));
    Level().OnMineDestroyed(70);  // the experience that leaves level 4
    ASSERT_EQ(Level().Level(), 5);
    EXPECT_FALSE(Locked(LEVEL_5));
    StandAt(LEVEL_5);
    world().Seconds(2.0);
    EXPECT_TRUE(Swinging());
    EXPECT_LT(HP(LEVEL_5), 8);
    EXPECT_FLOAT_EQ(LabelScale(LEVEL_5), 0.0f) << "no label on the next visit";
}

// Unlocked while the label shows: it goes down at once, the swing starts, and it stays down.
TEST_F(LevelGate, ALevelUpAtTheLockedRockTakesItsLabelDown) {
    Start(4);
    StandAt(LEVEL_5);
    world().Seconds(1.0);
    ASSERT_FLOAT_EQ(LabelScale(LEVEL_5), 1.0f);
    ASSERT_FALSE(Swinging());
    Level().OnMineDestroyed(70);
    world().Seconds(GROW + 0.1);
    EXPECT_FLOAT_EQ(LabelScale(LEVEL_5), 0.0f);
    EXPECT_TRUE(Swinging()) << "the rock's hit area came on around the miner";
    StandClear();
    world().Seconds(GROW + 0.1);
    StandAt(LEVEL_5);
    world().Seconds(1.0);
    EXPECT_FLOAT_EQ(LabelScale(LEVEL_5), 0.0f);
}

// Gold, then long on top (long and gold): every rock, locked or not, takes all its points in one
// hit; the gold ends with the long still on: every rock back to one point a hit.
TEST_F(LevelGate, TheGoldPickaxePutsEveryRockInOneHitModeAndBack) {
    Start(3);
    auto& pickaxe = world().Get<PickaxeShapeManager>("Miner");
    const auto rocksInGoldMode = [&] {
        int gold = 0;
        for (const MineManager* rock : world().world().scene().Active<MineManager>()) {
            gold += rock->isPickaxeGold() ? 1 : 0;
        }
        return gold;
    };
    const int rocks = static_cast<int>(world().world().scene().Active<MineManager>().size());
    ASSERT_GT(rocks, 0);
    EXPECT_EQ(rocksInGoldMode(), 0) << "plain from the start";
    pickaxe.GoGold();
    EXPECT_EQ(rocksInGoldMode(), rocks);
    pickaxe.GoLong();
    EXPECT_EQ(rocksInGoldMode(), rocks) << "long and gold";
    pickaxe.RevertGold();
    EXPECT_EQ(rocksInGoldMode(), 0) << "long alone";
    pickaxe.GoGold();
    pickaxe.RevertLong();
    EXPECT_EQ(rocksInGoldMode(), rocks) << "gold alone";
}

}  // namespace
