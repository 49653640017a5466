#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/backpack/BackpackManager.h"
#include "game/persistence/PreferenceStore.h"
#include "game/progression/GameFigures.h"
#include "game/trade/EconomyManager.h"
#include "game/ui/WinFigures.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/support/TempDir.h"

namespace {

using game_testing::MainSceneWorld;

constexpr const char* WIN_PANEL = "Win Screen/Win Panel";
const glm::vec3 EXCHANGE{0.0f, 0.05f, 6.2f};
const glm::vec3 JEWELER{-2.6f, 0.05f, -5.5f};
const glm::vec3 AWAY{-2.0f, 0.05f, 1.5f};

// A short game in the default world, in a data directory of its own, on a phone's screen: the
// first gate paid in an earlier run, the jewelers asking for one JSP. The miner walks into the
// first rock and mines, sells one stone at the exchange, hands one to the jewelers and wins.
class WinScreen : public ::testing::Test {
protected:
    WinScreen() : previous_(engine::DataDirectory::Get()) {
        engine::DataDirectory::Override(dir_.Path());
        PreferenceStore::Instance().SetInt("BridgeOneRem", 0);
        PreferenceStore::Instance().Save();
        Launch();
    }
    ~WinScreen() override {
        world_.reset();
        engine::DataDirectory::Override(previous_);
    }

    // Starts the game again from its file, as a new process would.
    void Launch() {
        world_.reset();
        // A new name for the same directory drops the process-wide store, which loads again.
        engine::DataDirectory::Override(++runs_ % 2 ? dir_.Path() : dir_.Path() / ".");
        world_ = std::make_unique<MainSceneWorld>([](nlohmann::json& scene) {
            scene["records"]["jewelryBase"].update({{"jspReq", 1}, {"qrzReq", 0}, {"lapReq", 0}});
        });
        world_->input().SetScreenSize({540, 1170});
        frames_ = 0;
    }
    void Seconds(double seconds) {
        const int before = frames_;
        frames_ += static_cast<int>(seconds * 60.0 + 0.5);
        world_->Frames(frames_ - before);
    }
    void StandAt(glm::vec3 at, double seconds) {
        world_->Object("Miner").transform().SetPosition(at);
        Seconds(seconds);
    }
    // Walks into the first rock as a player holding the stick would, and mines there.
    void Mine(double seconds) {
        world_->input().SetStick({0.82f, 0.57f});
        Seconds(1.1);
        world_->input().SetStick({0.0f, 0.0f});
        Seconds(seconds);
    }
    int Carried() { return world_->Get<BackpackManager>("Game").GetStoneCount(StoneType::JSP); }
    int Coins() { return world_->Get<EconomyManager>("Game").Coins(); }
    const GameFigures& Figures() { return world_->Get<GameFigures>("Game"); }
    std::string Shown(const char* figure) {
        return world_
            ->Get<engine::ui::Text>(std::string(WIN_PANEL) + "/Card/Figures/" + figure + "/Value")
            .text();
    }
    bool PanelOpen() { return world_->Object(WIN_PANEL).activeInHierarchy(); }

    std::unique_ptr<MainSceneWorld> world_;
    int frames_ = 0;

private:
    std::filesystem::path previous_;
    testing_support::TempDir dir_;
    int runs_ = 0;
};

TEST_F(WinScreen, ShowsTheGamesFiguresAndKeepPlayingGoesOn) {
    Mine(3.0);
    StandAt(AWAY, 0.5);
    ASSERT_GE(Carried(), 3) << "the rock gave stones and the magnet took them in";
    StandAt(EXCHANGE, 0.1);
    StandAt(AWAY, 0.5);
    ASSERT_GT(Coins(), 0) << "sold at the exchange";
    StandAt(JEWELER, 0.5);
    ASSERT_TRUE(PanelOpen());
    const int carried = Carried();

    // Every stone taken counts, whether sold (a JSP sells for 2), delivered (one) or still
    // carried; nothing was spent, so the coins earned are the balance; the whole seconds of game
    // time up to the win.
    const int mined = carried + Coins() / 2 + 1;
    EXPECT_EQ(Figures().StonesMined(), mined);
    EXPECT_EQ(Shown("Stones"), std::to_string(mined));
    EXPECT_EQ(Shown("Coins"), std::to_string(Coins()));
    EXPECT_EQ(Shown("Gates"), "1") << "the gate paid in an earlier run";
    const int played = frames_ / 60;
    EXPECT_EQ(Shown("Time"), WinFigures::Clock(played));

    // Keep playing closes the panel and hands the stick back: the miner walks, the clock runs.
    const auto& button = world_->Get<engine::ui::Button>(std::string(WIN_PANEL) + "/Close");
    world_->runtime().ui().PressAt(button);
    Seconds(0.1);
    EXPECT_FALSE(PanelOpen());
    StandAt(AWAY, 0.1);
    const glm::vec3 from = world_->Object("Miner").transform().position();
    world_->input().SetStick({0.0f, -1.0f});
    Seconds(1.0);
    EXPECT_GT(glm::length(world_->Object("Miner").transform().position() - from), 1.0f);
    EXPECT_GT(Figures().SecondsPlayed(), played);
    EXPECT_EQ(Carried(), carried);

    // A relaunch keeps the figures the last save carried: the win's own save.
    const int earned = Coins();
    Launch();
    Seconds(0.1);
    EXPECT_EQ(Figures().StonesMined(), mined);
    EXPECT_EQ(Figures().CoinsEarned(), earned);
    EXPECT_EQ(Figures().SecondsPlayed(), played);
    EXPECT_EQ(Figures().GatesOpened(), 1);
    EXPECT_FALSE(PanelOpen()) << "a finished game starts without the win panel";
}

TEST(WinFiguresClock, ReadsMinutesAndSecondsWithTheHoursInFrontFromTheFirstHour) {
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{0, "0:00"},       {59, "0:59"},      {751, "12:31"},        {3599, "59:59"},
                 {3600, "1:00:00"}, {3725, "1:02:05"}, {360000, "100:00:00"}, {-5, "0:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WinFigures::Clock(c.seconds), c.shown) << c.seconds;
    }
}

}  // namespace
