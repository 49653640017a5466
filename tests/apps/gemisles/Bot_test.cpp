#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/apps/gemisles/GemislesProcess.h"

namespace {

class Bot : public GemislesProcess {
protected:
    std::string DataDir() const { return " --data-dir " + (dir / "save").string(); }
    nlohmann::json Report(const std::string& name) const {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in);
    }
};

class BotSeed : public Bot, public ::testing::WithParamInterface<int> {};

// From a fresh start the bot wins the default world within the band written beside its scene,
// on every seed tried; the report holds each milestone once and in time order, and the pace,
// with the top level reached late in the game.
TEST_P(BotSeed, WinsAFreshStartWithinTheBand) {
    const std::string seed = std::to_string(GetParam());
    const Result r = Gemisles("bot --seed " + seed + " --until win --report " +
                              (dir / "r.json").string() + DataDir());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("won in "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("within the band"), std::string::npos) << r.out;

    const nlohmann::json report = Report("r.json");
    EXPECT_EQ(report["result"], "won");
    EXPECT_EQ(report["seed"], GetParam());
    EXPECT_TRUE(report["withinBand"].get<bool>());
    double last = 0.0;
    double topLevel = 0.0;
    int gates = 0;
    int wins = 0;
    for (const nlohmann::json& m : report["milestones"]) {
        EXPECT_GE(m["t"].get<double>(), last) << m;
        last = m["t"].get<double>();
        gates += m["kind"] == "gate" ? 1 : 0;
        wins += m["kind"] == "win" ? 1 : 0;
        topLevel = m["what"] == "level 6" ? last : topLevel;
    }
    EXPECT_EQ(gates, 2);
    EXPECT_EQ(wins, 1);
    EXPECT_DOUBLE_EQ(report["winSeconds"].get<double>(), last);
    // The top level comes in the last quarter of the game: the level bar has something to fill
    // until near the end.
    EXPECT_GE(topLevel, 0.75 * last) << "level 6 at " << topLevel << " s of " << last;
    EXPECT_LE(report["longestIdle"]["seconds"].get<double>(),
              report["band"]["longestIdleSeconds"].get<double>());
    EXPECT_GT(report["samples"].size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotSeed, ::testing::Values(1, 2, 3));

// A bot's session, recorded, replays to the same end state: its inputs are the stick and presses
// on buttons, nothing the recording does not hold. Two minutes hold mining, levels and both
// power-up offers watched, each by a press; the whole game is the seeds' test above.
TEST_F(Bot, ARecordedSessionReplaysToTheSameEndState) {
    const std::string recording = (dir / "bot.replay").string();
    const Result played = Gemisles("bot --seed 4 --until 120 --record " + recording + DataDir());
    ASSERT_EQ(played.status, 0) << played.out << played.err;
    const Result replayed = Gemisles("replay " + recording);
    EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find(" checks match"), std::string::npos) << replayed.out;
}

// The bot plays on from the saved progress: a second run takes the first one's coins, steps and
// opened gates as its start, reports only its own milestones, and still wins.
TEST_F(Bot, PlaysOnFromTheSavedProgress) {
    ASSERT_EQ(Gemisles("bot --seed 5 --until 420" + DataDir()).status, 0);
    const Result second =
        Gemisles("bot --seed 6 --report " + (dir / "r.json").string() + DataDir());
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    const nlohmann::json report = Report("r.json");
    for (const nlohmann::json& m : report["milestones"]) {
        EXPECT_NE(m["what"], "level 2") << "a level reached in the first run";
    }
    EXPECT_LT(report["winSeconds"].get<double>(), 600.0);
}

// The band is the pace of a win: a run that stops before one is not judged by it. A report that
// cannot be written says why.
TEST_F(Bot, ATimedRunIsNotJudgedByTheBand) {
    const Result unwritten =
        Gemisles("bot --until 5 --report " + (dir / "no/r.json").string() + DataDir());
    EXPECT_EQ(unwritten.status, 1);
    EXPECT_EQ(unwritten.err, "gemisles bot: cannot write " + (dir / "no/r.json").string() +
                                 ": No such file or directory\n");
    const Result r = Gemisles("bot --until 5 --report " + (dir / "r.json").string() + DataDir());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("gemisles bot: wrote "), 0u) << r.out;
    EXPECT_NE(r.out.find("gemisles bot: time up after 0:05"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("band"), std::string::npos) << r.out;
    EXPECT_FALSE(Report("r.json").contains("withinBand"));
}

TEST_F(Bot, BadUntilScenesAndBandFilesAreRefusedByName) {
    for (const char* until : {"0", "-5", "soon", "1e9", "0x10", "10.5"}) {
        const Result r = Gemisles(std::string("bot --until ") + until + DataDir());
        EXPECT_EQ(r.status, 2) << until;
        EXPECT_NE(r.err.find("--until"), std::string::npos) << r.err;
    }
    const auto scenes = dir / "scenes";
    std::filesystem::create_directories(scenes);
    std::filesystem::copy_file(GEM_ASSETS_DIR "/scenes/main.json", scenes / "main.json");
    std::filesystem::copy(GEM_ASSETS_DIR "/scenes/main", scenes / "main",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(GEM_ASSETS_DIR "/project.json", dir / "project.json");
    // A scene that does not load, and one without what a player needs, end the run with status 1.
    std::ofstream(scenes / "broken.json") << R"({"objects": [{"name": "X", "components": [
        {"type": "Nope"}]}]})";
    std::ofstream(scenes / "empty.json") << R"({"objects": []})";
    const Result broken = Gemisles("bot --scene " + (scenes / "broken.json").string() + DataDir());
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("Nope"), std::string::npos) << broken.err;
    const Result empty = Gemisles("bot --scene " + (scenes / "empty.json").string() + DataDir());
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("the autopilot needs a miner"), std::string::npos) << empty.err;
    std::ofstream(scenes / "main.balance") << R"({"winMinutes": [20, 10]})";
    const Result r = Gemisles("bot --scene " + (scenes / "main.json").string() + DataDir());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("main.balance: $.winMinutes: expected [fewest, most] minutes"),
              std::string::npos)
        << r.err;
}

}  // namespace
