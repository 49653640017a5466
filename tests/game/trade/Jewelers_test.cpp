#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataDirectory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backpack/BackpackManager.h"
#include "game/persistence/PreferenceStore.h"
#include "game/trade/JewelerManager.h"
#include "game/trade/JewelersManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using game_testing::MainSceneWorld;
using Counts = std::array<int, 3>;  // JSP, QRZ, LAP

constexpr StoneType KINDS[] = {StoneType::JSP, StoneType::QRZ, StoneType::LAP};

// The default world in a data directory of its own, with the jewelers' requirements and the
// backpack set, a pause of 0.1 s between stones; Restart starts the game again from its file, as
// a new process would.
class Jewelers : public ::testing::Test {
protected:
    // The earlier directory is remembered before the override replaces it, so the destructor can
    // put it back for whatever test runs next in this process.
    Jewelers() : previous_(engine::DataDirectory::Get()) {
        engine::DataDirectory::Override(dir_.Path());
    }
    // The world goes first, while the directory it ran on is still the current one; the override
    // is put back before dir_ itself is destroyed.
    ~Jewelers() override {
        world_.reset();
        engine::DataDirectory::Override(previous_);
    }

    // Only the carried stones are preset. The remainder keys stay unwritten in the new directory,
    // so the first world takes its remainders from the requirements.
    void Start(Counts required, Counts carried) {
        required_ = required;
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt("JSP", carried[0]);
        store.SetInt("QRZ", carried[1]);
        store.SetInt("LAP", carried[2]);
        store.Save();
        Restart();
    }
    void Restart(const std::function<void(nlohmann::json&)>& patch = {}) {
        // Assigning a new world to world_ would build it before destroying the old one; the reset
        // keeps two worlds from existing at once and ends the old one before the directory
        // changes.
        world_.reset();
        // A new name for the same directory drops the process-wide store, which loads again.
        engine::DataDirectory::Override(++runs_ % 2 ? dir_.Path() : dir_.Path() / ".");
        world_ = std::make_unique<MainSceneWorld>([&](nlohmann::json& scene) {
            scene["records"]["jewelryBase"].update(
                {{"jspReq", required_[0]}, {"qrzReq", required_[1]}, {"lapReq", required_[2]}});
            // Applied after the fixture's own requirements, so a patch can override them.
            if (patch) {
                patch(scene);
            }
        });
    }

    MainSceneWorld& world() { return *world_; }
    JewelersManager& jewelers() { return world_->Get<JewelersManager>("Jewelers"); }
    JewelerManager& station(int n) {
        return world_->Get<JewelerManager>("Jeweler " + std::to_string(n));
    }
    Counts Remaining() {
        return {jewelers().Remaining(StoneType::JSP), jewelers().Remaining(StoneType::QRZ),
                jewelers().Remaining(StoneType::LAP)};
    }
    Counts Carried() {
        auto& backpack = world_->Get<BackpackManager>("Game");
        return {backpack.GetStoneCount(StoneType::JSP), backpack.GetStoneCount(StoneType::QRZ),
                backpack.GetStoneCount(StoneType::LAP)};
    }
    Counts Saved() {
        PreferenceStore& store = PreferenceStore::Instance();
        return {store.GetInt("JSPREM", -1), store.GetInt("QRZREM", -1), store.GetInt("LAPREM", -1)};
    }
    // What the sign over the stalls reads beside each gem's icon, JSP, QRZ, LAP.
    std::vector<std::string> Sign() {
        std::vector<std::string> sign;
        for (const char* kind : {"JSP", "QRZ", "LAP"}) {
            sign.push_back(
                world_->Get<engine::ui::Text>(std::string("Jewelers Sign/Board/") + kind + "/Count")
                    .text());
        }
        return sign;
    }
    // What the HUD's win meter reads, JSP, QRZ, LAP, and its fill.
    std::vector<std::string> Meter() {
        std::vector<std::string> meter;
        for (const char* kind : {"JSP", "QRZ", "LAP"}) {
            meter.push_back(
                world_->Get<engine::ui::Text>(std::string("HUD/Goal/") + kind + "/Value").text());
        }
        return meter;
    }
    float MeterFill() { return world_->Get<engine::ui::Image>("HUD/Goal/Bar/Fill").fillAmount(); }
    // The win panel's shows and hides, the jewelers' sounds and the saves since `from`.
    std::vector<std::string> Told(std::size_t from = 0) const {
        std::vector<std::string> told;
        for (std::size_t i = from; i < trace.lines.size(); ++i) {
            const std::string& l = trace.lines[i];
            if (l.find(R"("type":"win")") != std::string::npos ||
                l.find(R"("type":"Jeweler")") != std::string::npos ||
                l.find(R"("type":"Win")") != std::string::npos || l.rfind("save ", 0) == 0) {
                told.push_back(l);
            }
        }
        return told;
    }

    // Belongs to the fixture and not to a world, so one trace runs on across restarts and can show
    // what a new start does.
    ui_testing::TraceRecorder trace{{"ui.text", "ui.fill", "analytics", "log"}};

private:
    std::filesystem::path previous_;
    storetest::TempDir dir_;
    std::unique_ptr<MainSceneWorld> world_;
    // Kept so that each restart patches the same requirements into the scene again.
    Counts required_{};
    int runs_ = 0;
};

// Checked between the pauses: frames of 1/60 s do not land on them exactly.
TEST_F(Jewelers, TakeMatchingStonesAPauseApartAndLeaveTheRestInTheBackpack) {
    Start({3, 2, 1}, {1, 5, 0});
    EXPECT_EQ(Sign(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(Meter(), (std::vector<std::string>{"0/3", "0/2", "0/1"}));
    EXPECT_FLOAT_EQ(MeterFill(), 0.0f);
    const std::size_t from = trace.lines.size();
    station(1).PlayerEntered();
    EXPECT_EQ(Remaining(), (Counts{2, 2, 1})) << "the JSP in the frame of entry";
    world().Seconds(0.15);
    EXPECT_EQ(Remaining(), (Counts{2, 1, 1}));
    world().Seconds(0.1);
    EXPECT_EQ(Remaining(), (Counts{2, 0, 1})) << "QRZ met: the other three stay";
    world().Seconds(0.1);
    EXPECT_EQ(Carried(), (Counts{0, 3, 0}));
    // Every station shows the shared counts.
    EXPECT_EQ(Sign(), (std::vector<std::string>{"2", "0", "1"}));
    // The HUD's meter counts what was delivered of the whole order.
    EXPECT_EQ(Meter(), (std::vector<std::string>{"1/3", "2/2", "0/1"}));
    EXPECT_FLOAT_EQ(MeterFill(), 3.0f / 6.0f);
    const auto told = Told(from);
    ASSERT_EQ(told.size(), 6u) << ::testing::PrintToString(told);
    EXPECT_EQ(told[0], R"(sound {"type":"Jeweler","action":"play"})");
    // Each stone's save carries the remainder it leaves: no win panel, the sound stops, the
    // remainders saved once more at the end.
    EXPECT_EQ(told[1], R"(save {"keys":["jsp","jsprem"]})");
    EXPECT_EQ(told[2], R"(save {"keys":["qrz","qrzrem"]})");
    EXPECT_EQ(told[3], R"(save {"keys":["qrz","qrzrem"]})");
    EXPECT_EQ(told[4], R"(sound {"type":"Jeweler","action":"stop"})");
    EXPECT_EQ(told[5], R"(save {"keys":["laprem"]})");
    EXPECT_EQ(Saved(), (Counts{2, 0, 1}));
    EXPECT_FALSE(jewelers().isJeweleryFinished());
}

TEST_F(Jewelers, ShowTheWinOnePauseAfterTheLastStoneThenTakeNoMore) {
    Start({1, 0, 0}, {3, 0, 0});
    station(2).PlayerEntered();
    EXPECT_EQ(Remaining(), (Counts{0, 0, 0}));
    std::size_t from = trace.lines.size();
    world().Seconds(0.05);
    EXPECT_TRUE(Told(from).empty()) << "still in the pause after the last stone";
    world().Seconds(0.1);
    EXPECT_EQ(Told(from), (std::vector<std::string>{
                              R"(panel {"type":"win","shown":true})",
                              R"(sound {"type":"Win","action":"play"})",
                              R"(sound {"type":"Jeweler","action":"stop"})",
                              R"(save {"keys":["qrzrem","laprem"]})",
                          }));
    EXPECT_EQ(Saved(), (Counts{0, 0, 0}));
    EXPECT_EQ(Carried(), (Counts{2, 0, 0})) << "a count met takes no more";

    // Leaving first matters: with the miner still inside an area, a second entry would start no
    // new delivery even in an unfinished game.
    station(2).PlayerExited();
    from = trace.lines.size();
    station(1).PlayerEntered();
    world().Seconds(0.3);
    EXPECT_EQ(Told(from).size(), 0u) << "finished: entering starts nothing";
    EXPECT_EQ(Carried(), (Counts{2, 0, 0}));

    // A game that starts finished shows no win panel.
    from = trace.lines.size();
    // `from` is taken before the restart, so the check also covers what start-up itself does. The
    // scene still asks for 1 JSP, but the saved remainder of 0 counts.
    Restart();
    world().Frames(2);
    EXPECT_TRUE(jewelers().isJeweleryFinished());
    EXPECT_EQ(Told(from).size(), 0u) << ::testing::PrintToString(Told(from));
}

TEST_F(Jewelers, LeavingInThePauseAfterTheLastStoneShowsTheWinOnTheNextEntry) {
    Start({1, 0, 0}, {1, 0, 0});
    station(1).PlayerEntered();
    world().Seconds(0.05);
    std::size_t from = trace.lines.size();
    station(1).PlayerExited();
    EXPECT_EQ(Told(from), (std::vector<std::string>{
                              R"(sound {"type":"Jeweler","action":"stop"})",
                              R"(save {"keys":["qrzrem","laprem"]})",
                          }));
    EXPECT_EQ(Saved(), (Counts{0, 0, 0}));
    // Remainders of zero are not enough to be finished: the win had not been shown when the miner
    // left.
    EXPECT_FALSE(jewelers().isJeweleryFinished());
    world().Seconds(0.3);
    from = trace.lines.size();
    station(1).PlayerEntered();
    // With nothing left to take there is no stone to pause after, and the closing save lists no
    // keys because the exit already wrote the remainders.
    EXPECT_EQ(Told(from), (std::vector<std::string>{
                              R"(sound {"type":"Jeweler","action":"play"})",
                              R"(panel {"type":"win","shown":true})",
                              R"(sound {"type":"Win","action":"play"})",
                              R"(sound {"type":"Jeweler","action":"stop"})",
                              R"(save {"keys":[]})",
                          }))
        << "at once, in the frame of entry";
}

// The two stalls of the default world stand side by side: between them the miner is inside both
// areas, and one delivery serves both until the miner has left the last.
TEST_F(Jewelers, TwoStationsSideBySideRunOneDelivery) {
    Start({40, 30, 20}, {6, 0, 0});
    engine::Transform& miner = world().Object("Miner").transform();
    // In front of the tables, which stand on the stalls' +x side.
    const glm::vec3 front(-0.6f, 0.04f, 0.0f);
    const glm::vec3 first = world().Object("Jeweler 1").transform().position() + front;
    const glm::vec3 second = world().Object("Jeweler 2").transform().position() + front;
    miner.SetPosition(0.5f * (first + second));
    world().Frames(1);
    EXPECT_EQ(Carried()[0], 5) << "one stone, not one per area";
    world().Seconds(0.15);
    EXPECT_EQ(Carried()[0], 4);
    miner.SetPosition(first);
    world().Seconds(0.1);
    EXPECT_EQ(Carried()[0], 3) << "still at the first station";
    miner.SetPosition({0.0f, 0.05f, 0.0f});
    world().Seconds(0.5);
    EXPECT_EQ(Carried()[0], 3) << "left both: the delivery stopped";
    EXPECT_EQ(Saved(), (Counts{37, 30, 20}));
    EXPECT_EQ(Sign(), (std::vector<std::string>{"37", "30", "20"}));
}

TEST_F(Jewelers, RestartingKeepsTheRemaindersAndTheirLabels) {
    Start({3, 2, 1}, {1, 5, 0});
    station(1).PlayerEntered();
    world().Seconds(0.15);
    station(1).PlayerExited();
    ASSERT_EQ(Remaining(), (Counts{2, 1, 1}));
    Restart();
    EXPECT_EQ(Remaining(), (Counts{2, 1, 1}));
    EXPECT_EQ(Carried(), (Counts{0, 4, 0}));
    EXPECT_EQ(Sign(), (std::vector<std::string>{"2", "1", "1"}));
    // The saved remainders win over changed requirements.
    Restart([](nlohmann::json& scene) { scene["records"]["jewelryBase"]["jspReq"] = 9; });
    EXPECT_EQ(Remaining(), (Counts{2, 1, 1}));
}

}  // namespace
