#include "game/persistence/SaveLoadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/GzipDecompressor.h"
#include "game/persistence/PreferenceStore.h"
#include "tests/game/persistence/StoreTestFiles.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// The default scene in a data directory of its own; each Run is a new start of the game.
class SaveLoadManagerTest : public ::testing::Test {
protected:
    // The initializer reads the current directory before the body overrides it, so the destructor
    // can put it back for later tests in the same process.
    SaveLoadManagerTest() : previous_(engine::DataDirectory::Get()) {
        engine::DataDirectory::Override(dir.Path());
    }
    ~SaveLoadManagerTest() override { engine::DataDirectory::Override(previous_); }

    SaveLoadManager& Run() {
        // Each run names the directory differently, so that the process-wide store of the
        // previous run is dropped and the new run loads the file, as a new process would.
        ++runs_;
        // The first start has runs_ at 1 and uses the plain path, the second appends "/." and the
        // third is plain again; all of them name the same directory on disk.
        engine::DataDirectory::Override(runs_ % 2 ? dir.Path() : dir.Path() / ".");
        // The assignment destroys the previous runtime, so a reference returned by an earlier Run
        // must not be used after this point.
        game = std::make_unique<testing_support::RuntimeFixture>(GameRegistry());
        game->runtime().LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
        return game->Get<SaveLoadManager>("Game");
    }
    std::string FileContent() const {
        return GzipDecompressor::FirstMember(storetest::ReadBytes(dir.StoreFile()),
                                             StoreFormat::CONTENT_LIMIT);
    }

    storetest::TempDir dir;
    std::unique_ptr<testing_support::RuntimeFixture> game;

private:
    std::filesystem::path previous_;
    int runs_ = 0;
};

TEST_F(SaveLoadManagerTest, FirstStartReadsEveryDefaultAndLeavesTheEmptyFile) {
    auto& save = Run();
    EXPECT_EQ(save.Coin(), 0);
    EXPECT_EQ(save.Stones(StoneType::JSP), 0);
    EXPECT_EQ(save.Stones(StoneType::QRZ), 0);
    EXPECT_EQ(save.Stones(StoneType::LAP), 0);
    // The default scene's jewelers need 220, 180 and 180; its gates cost 150 and 400.
    EXPECT_EQ(save.Rem(StoneType::JSP), 220);
    EXPECT_EQ(save.Rem(StoneType::QRZ), 180);
    EXPECT_EQ(save.Rem(StoneType::LAP), 180);
    EXPECT_EQ(save.BackpackUpgradeLevel(), 0);
    EXPECT_EQ(save.MagnetUpgradeLevel(), 0);
    EXPECT_EQ(save.BridgeRem(ExpandType::e0_1), 150);
    EXPECT_EQ(save.BridgeRem(ExpandType::e1_2), 400);
    EXPECT_EQ(save.PlayerLevel(), 1);
    EXPECT_EQ(save.PlayerXp(), 0);
    EXPECT_TRUE(save.Sound());
    EXPECT_TRUE(save.Joystick());
    EXPECT_EQ(FileContent(), storetest::WithBanner(storetest::EmptyRecord()));

    // What tools are told a key reads as before it is saved is what the game reads.
    const std::vector<std::pair<std::string_view, StoreValue>> defaults = {
        {"coin", StoreValue::Int(save.Coin())},
        {"JSP", StoreValue::Int(save.Stones(StoneType::JSP))},
        {"QRZ", StoreValue::Int(save.Stones(StoneType::QRZ))},
        {"LAP", StoreValue::Int(save.Stones(StoneType::LAP))},
        {"jsprem", StoreValue::Int(save.Rem(StoneType::JSP))},
        {"QRZREM", StoreValue::Int(save.Rem(StoneType::QRZ))},
        {"LAPREM", StoreValue::Int(save.Rem(StoneType::LAP))},
        {"BackpackUpLvl", StoreValue::Int(save.BackpackUpgradeLevel())},
        {"MagnetUpLvl", StoreValue::Int(save.MagnetUpgradeLevel())},
        {"BridgeOneRem", StoreValue::Int(save.BridgeRem(ExpandType::e0_1))},
        {"bridgetworem", StoreValue::Int(save.BridgeRem(ExpandType::e1_2))},
        {"Lvl", StoreValue::Int(save.PlayerLevel())},
        {"Xp", StoreValue::Int(save.PlayerXp())},
        {"Sound", StoreValue::Bool(save.Sound())},
        {"Joystick", StoreValue::Bool(save.Joystick())},
    };
    for (const auto& [key, value] : defaults) {
        EXPECT_EQ(save.DefaultOf(key), value) << key;
    }
    EXPECT_EQ(save.DefaultOf("coins"), std::nullopt);
}

TEST_F(SaveLoadManagerTest, SavedValuesComeBackNextRunEvenWhereTheyEqualNoDefault) {
    auto& save = Run();
    save.Rem(StoneType::JSP, 0);
    save.BridgeRem(ExpandType::e1_2, 0);
    save.Coin(250);
    save.Sound(false);
    save.PlayerLevel(3);
    EXPECT_EQ(save.Coin(), 250);
    ASSERT_TRUE(save.Save());

    auto& next = Run();
    EXPECT_EQ(next.Rem(StoneType::JSP), 0);
    EXPECT_EQ(next.BridgeRem(ExpandType::e1_2), 0);
    EXPECT_EQ(next.Coin(), 250);
    EXPECT_FALSE(next.Sound());
    EXPECT_EQ(next.PlayerLevel(), 3);
    EXPECT_EQ(next.Rem(StoneType::QRZ), 180);
    // Keys are lower-cased, in the order of their first writes.
    const auto entries = engine::HeadlessRunner::State(game->runtime())["store"]["entries"];
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], nlohmann::json({{"key", "jsprem"}, {"kind", "vint"}, {"value", 0}}));
    EXPECT_EQ(entries[3], nlohmann::json({{"key", "sound"}, {"kind", "vbool"}, {"value", false}}));
    EXPECT_EQ(entries[4]["key"], "lvl");
}

// Each property writes the key a file saved by any earlier version holds, and only that key:
// written in turn (with values the game can hold), the next start finds them in the file in that
// order, each under its own key.
TEST_F(SaveLoadManagerTest, EachPropertyWritesTheKeyEarlierFilesHold) {
    auto& save = Run();
    save.Coin(1);
    save.Stones(StoneType::JSP, 2);
    save.Stones(StoneType::QRZ, 3);
    save.Stones(StoneType::LAP, 4);
    save.Rem(StoneType::JSP, 5);
    save.Rem(StoneType::QRZ, 6);
    save.Rem(StoneType::LAP, 7);
    save.BackpackUpgradeLevel(1);
    save.MagnetUpgradeLevel(2);
    save.BridgeRem(ExpandType::e0_1, 10);
    save.BridgeRem(ExpandType::e1_2, 11);
    save.PlayerLevel(2);
    save.PlayerXp(13);
    save.Sound(false);
    save.Joystick(true);
    save.Music(false);
    save.Vibration(true);
    ASSERT_TRUE(save.Save());

    Run();
    const auto entries = engine::HeadlessRunner::State(game->runtime())["store"]["entries"];
    const std::vector<std::pair<std::string, nlohmann::json>> expected = {
        {"coin", 1},         {"jsp", 2},           {"qrz", 3},           {"lap", 4},
        {"jsprem", 5},       {"qrzrem", 6},        {"laprem", 7},        {"backpackuplvl", 1},
        {"magnetuplvl", 2},  {"bridgeonerem", 10}, {"bridgetworem", 11}, {"lvl", 2},
        {"xp", 13},          {"sound", false},     {"joystick", true},   {"music", false},
        {"vibration", true},
    };
    ASSERT_GE(entries.size(), expected.size()) << entries.dump();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i]["key"], expected[i].first) << i;
        EXPECT_EQ(entries[i]["value"], expected[i].second) << expected[i].first;
    }
}

TEST_F(SaveLoadManagerTest, WritesWithoutSaveNeverReachTheFileEvenAtTheEnd) {
    auto& save = Run();
    // Taken after the start has written its empty file, so any later write to the file would show
    // as a difference.
    const auto empty = FileContent();
    save.Coin(9);
    game->Frames(3);
    // Ending the runtime is the last chance for an implicit save; the unchanged file shows that
    // neither the frames nor the shutdown makes one.
    game.reset();
    EXPECT_EQ(FileContent(), empty);
    EXPECT_EQ(Run().Coin(), 0);
}

// Records each trace line's kind and members.
class TraceLines : public engine::TraceWriter {
public:
    // The trace writer is a process-wide pointer to this object, so the destructor must clear it
    // before the object is gone.
    TraceLines() { engine::Trace::SetWriter(this); }
    ~TraceLines() override { engine::Trace::SetWriter(nullptr); }
    void Write(std::string_view kind, std::string_view body) override {
        if (kind == "save") {
            // The body is only a view, so it is copied into a string that outlives the call.
            saves.emplace_back(body);
        }
    }
    std::vector<std::string> saves;
};

TEST_F(SaveLoadManagerTest, EverySaveIsTracedWithTheKeysThatChanged) {
    TraceLines trace;
    auto& save = Run();
    save.Stones(StoneType::LAP, 2);
    save.Coin(5);
    save.Coin(5);
    ASSERT_TRUE(save.Save());
    save.Coin(5);
    save.Stones(StoneType::LAP, 3);
    ASSERT_TRUE(save.Save());
    ASSERT_TRUE(save.Save());
    const std::vector<std::string> expected = {
        R"("keys":[])",  // the first start's file
        R"("keys":["lap","coin"])",
        R"("keys":["lap"])",
        R"("keys":[])",
    };
    EXPECT_EQ(trace.saves, expected);
}

// Every saved number the game cannot hold, at once: each plays as the nearest value the game
// can hold, is logged once with its key and both values, and the next write carries the value
// played with, so that no damage is written back. A million stones start at once.
TEST_F(SaveLoadManagerTest, SavedNumbersTheGameCannotHoldPlayWithinTheirBounds) {
    struct Damage {
        const char* key;
        std::int32_t saved;
        std::int32_t held;
    };
    constexpr std::int32_t MOST = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t LEAST = std::numeric_limits<std::int32_t>::min();
    const Damage damage[] = {
        {"COIN", -1, 0},         {"JSP", 1'000'000, 1'000},  {"QRZ", -3, 0},
        {"LAP", MOST, 1'000},    {"JSPREM", -4, 0},          {"QRZREM", 5'000, 180},
        {"BridgeOneRem", -5, 0}, {"BridgeTwoRem", 999, 400}, {"Lvl", LEAST, 1},
        {"Xp", -7, 0},           {"MagnetUpLvl", 9, 3},      {"BackpackUpLvl", -2, 0},
    };
    {
        auto& save = Run();
        PreferenceStore& store = PreferenceStore::Instance();
        for (const Damage& d : damage) {
            store.SetInt(d.key, d.saved);
        }
        store.SetInt("LAPREM", 7);  // within its bounds: left alone
        ASSERT_TRUE(save.Save());
    }
    std::vector<std::string> warnings;
    const int sink = engine::Log::AttachSink([&warnings](engine::LogLevel level,
                                                         std::string_view line) {
        if (level == engine::LogLevel::Warning && line.find("saved ") != std::string_view::npos) {
            warnings.emplace_back(line);
        }
    });
    auto& save = Run();
    game->Frames(2);
    engine::Log::DetachSink(sink);

    const nlohmann::json state = engine::HeadlessRunner::State(game->runtime());
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["backpack"]["JSP"], 1'000);
    EXPECT_EQ(state["backpack"]["QRZ"], 0);
    EXPECT_EQ(state["backpack"]["LAP"], 1'000);
    EXPECT_EQ(state["backpack"]["shownOnBack"], 2'000);
    EXPECT_EQ(state["jewelers"]["JSP"], 0);
    EXPECT_EQ(state["jewelers"]["QRZ"], 180);
    EXPECT_EQ(state["jewelers"]["LAP"], 7);
    EXPECT_EQ(state["gates"][0]["remaining"], 0);
    EXPECT_EQ(state["gates"][0]["open"], true);
    EXPECT_EQ(state["gates"][1]["remaining"], 400);
    EXPECT_EQ(state["level"]["level"], 1);
    EXPECT_EQ(state["level"]["xp"], 0);
    EXPECT_EQ(state["upgrades"]["MagnetRadius"]["bought"], 3);
    EXPECT_EQ(state["upgrades"]["BackpackSpace"]["bought"], 0);

    ASSERT_EQ(warnings.size(), std::size(damage));
    for (const Damage& d : damage) {
        const std::string key = d.key;
        const auto said =
            std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
                return w.find("saved " + key + " of " + std::to_string(d.saved) + " ") == 0 &&
                       w.find("playing with " + std::to_string(d.held)) != std::string::npos;
            });
        EXPECT_EQ(said, 1) << key;
    }
    // The next write holds the values played with, whatever wrote it.
    ASSERT_TRUE(save.Save());
    auto& next = Run();
    for (const Damage& d : damage) {
        EXPECT_EQ(PreferenceStore::Instance().GetInt(d.key, -99), d.held) << d.key;
    }
    EXPECT_EQ(next.Rem(StoneType::LAP), 7);
}

}  // namespace
