/*
 * Runs the gemisles program as a separate process and judges its `balance` sweep from outside, by
 * exit status, error output and the files it leaves. One test repeats every game of a small sweep
 * with the `bot` command and recomputes the summary from those reports. Another feeds both
 * commands bad arguments and expects no output directory. The last spawns the sweep itself instead
 * of using the fixture's blocking call, because it has to read the progress and send a signal
 * while the games run.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/apps/gemisles/GemislesProcess.h"

extern char** environ;

namespace {

class Balance : public GemislesProcess {
protected:
    // A missing or malformed file makes the parser throw, which fails the test that asked for it.
    nlohmann::json Json(const std::filesystem::path& file) const {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
    std::filesystem::path Out() const { return dir / "out"; }
};

// A sweep of two seeds and two values of a rock's experience gives, per value, the figures of
// single bot runs of the same seeds and value: their reports are the sweep's, byte for byte,
// and the table sums them up. A minute of play reaches a higher level with more experience a
// swing, so the value took effect in the games.
TEST_F(Balance, TheTableMatchesSingleBotRunsOfTheSameSeedsAndSettings) {
    const std::string set = "records.rockJSP.XPGain";
    // Two seeds times two values make the four games expected below, two in each cell of the
    // table.
    const Result sweep = Gemisles("balance --seeds 1-2 --set " + set +
                                  "=4,12 --until 60 --jobs 4 --out " + Out().string());
    ASSERT_EQ(sweep.status, 0) << sweep.out << sweep.err;
    EXPECT_NE(sweep.err.find("gemisles balance: 4 of 4 games done, 0 left"), std::string::npos)
        << sweep.err;
    const nlohmann::json table = Json(Out() / "sweep.json");
    EXPECT_EQ(table["gamesDone"], 4);
    EXPECT_EQ(table["interrupted"], false);
    ASSERT_EQ(table["cells"].size(), 2u);
    int topLevels[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        const nlohmann::json& row = table["cells"][c];
        // Relies on the cells standing in the order in which the values were given to --set.
        const int value = c == 0 ? 4 : 12;
        EXPECT_EQ(row["settings"], nlohmann::json({{set, value}}));
        EXPECT_EQ(row["games"], 2);
        EXPECT_TRUE(row["stuck"].empty());
        EXPECT_TRUE(row["failed"].empty());
        double idle[2];
        double topAt[2];
        int top = 0;
        for (int seed = 1; seed <= 2; ++seed) {
            const std::string name = "single" + std::to_string(c) + std::to_string(seed);
            const Result single =
                Gemisles("bot --seed " + std::to_string(seed) + " --until 60 --set " + set + "=" +
                         std::to_string(value) + " --report " + (dir / (name + ".json")).string() +
                         " --data-dir " + (dir / name).string());
            ASSERT_EQ(single.status, 0) << single.err;
            // Cells are numbered from 1 in the file names, so the value 12 with seed 1 is read
            // from cell2-seed1.json.
            const std::string game =
                "cell" + std::to_string(c + 1) + "-seed" + std::to_string(seed);
            // Compares the raw text and not the parsed JSON, so a difference in key order or
            // number format counts as well.
            EXPECT_EQ(Read(dir / (name + ".json")), Read(Out() / "games" / (game + ".json")));
            const nlohmann::json report = Json(dir / (name + ".json"));
            idle[seed - 1] = report["longestIdle"]["seconds"].get<double>();
            for (const nlohmann::json& m : report["milestones"]) {
                if (m["kind"] == "level") {
                    // The number is read from the seventh character on. Each later level milestone
                    // overwrites the one before, so the last in the report remains.
                    top = std::stoi(m["what"].get<std::string>().substr(6));
                    topAt[seed - 1] = m["t"].get<double>();
                }
            }
        }
        // The median of two values is their mean: idle times of 10 and 14 seconds would give 12.
        EXPECT_DOUBLE_EQ(row["longestIdleSeconds"]["median"].get<double>(),
                         (idle[0] + idle[1]) / 2.0);
        EXPECT_DOUBLE_EQ(row["longestIdleSeconds"]["max"].get<double>(),
                         std::max(idle[0], idle[1]));
        EXPECT_EQ(row["topLevel"]["level"], top);
        EXPECT_DOUBLE_EQ(row["topLevel"]["medianSeconds"].get<double>(),
                         (topAt[0] + topAt[1]) / 2.0);
        topLevels[c] = top;
    }
    // Guards against a setting that is accepted and listed but has no effect on play.
    EXPECT_LT(topLevels[0], topLevels[1]);
    EXPECT_NE(Read(Out() / "sweep.csv").find(set + ",games,won,"), std::string::npos);
    EXPECT_NE(Read(Out() / "sweep.svg").find("</svg>"), std::string::npos);
}

// Each bad argument stops the sweep with a line naming what is wrong before any game starts.
TEST_F(Balance, BadArgumentsAreRefusedBeforeAnyGameStarts) {
    const struct {
        std::string args;
        std::string error;
    } cases[] = {
        {"balance --seeds 5-1",
         "--seeds needs seeds FIRST-LAST with FIRST not above LAST, not '5-1'"},
        {"balance --seeds 1-x", "--seeds needs seeds FIRST-LAST or one seed N"},
        {"balance --jobs 0", "--jobs needs a whole number from 1 to 1024, not '0'"},
        {"balance --set records.jewelryBase.jspReq", "--set needs PATH=V1,V2,..., not"},
        {"balance --set records.jewelryBas.jspReq=200",
         "--set: records.jewelryBas.jspReq matches nothing: "},
        {"balance --set records.jewelryBase.jspReq=200,many",
         "$.records.jewelryBase.jspReq: records.jewelryBase.jspReq is set to the string "
         "\"many\" in place of the number"},
        {"balance --set records.rockJSP.XPGain=1 --set records.rockJSP.XPGain=2",
         "names records.rockJSP.XPGain twice"},
        {"bot --data-dir " + (dir / "data").string() + " --set records.rockJSP.XPGain=[1]",
         "records.rockJSP.XPGain is set to an array of 1 in place of the number"},
    };
    for (const auto& c : cases) {
        // The `bot` case names its own data directory, while the `balance` cases get --out added
        // here; the last check of the loop looks for whichever directory applies.
        const bool bot = c.args.rfind("bot ", 0) == 0;
        const Result r = Gemisles(c.args + (bot ? "" : " --out " + Out().string()));
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << "\n" << r.err;
        // The directory's absence shows that the arguments were refused before any output was
        // prepared. The balance cases share one path, so one that created it would fail the later
        // ones too.
        EXPECT_FALSE(std::filesystem::exists(bot ? dir / "data" : Out())) << c.args;
    }
}

// Whether a process still runs whose command line names `text`.
bool SomeProcessNames(const std::string& text) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Entries of /proc that are not processes have no such file; the stream then fails to
        // open, the line stays empty and does not match.
        std::ifstream in(entry.path() / "cmdline");
        // The kernel separates the arguments with zero bytes, which the string keeps, so `text`
        // has to lie within a single argument to be found.
        std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Ctrl-C in the middle of a sweep stops the games still running and writes the table of the
// ones that finished, none of the stopped ones counted as failed; the exit status says so.
TEST_F(Balance, AnInterruptedSweepKeepsTheGamesThatFinished) {
    // Standard error goes to a file so that the test can poll the progress while the sweep is
    // still running.
    const std::string err = (dir / "stderr").string();
    const std::string out = Out().string();
    std::vector<std::string> args = {GEM_GEMISLES_BINARY,
                                     "balance",
                                     "--seeds",
                                     "1-40",
                                     "--until",
                                     "20",
                                     "--jobs",
                                     "2",
                                     "--out",
                                     out};
    // The pointers lead into the strings of `args`, which must stay unchanged until the process is
    // spawned.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    // posix_spawn finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    // The limit keeps a sweep that makes no progress from hanging the test; the signal is sent
    // either way, and the count of finished games is checked below.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Read(err).find("2 of 40 games done") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The signal goes to the sweep's process alone and not to its group, so stopping the running
    // games is left to the sweep.
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << Read(err);
    // 130 is the shell convention for an end by Ctrl-C: 128 plus 2, the number of SIGINT. The
    // check above makes sure that the process exited by itself and was not killed by the signal.
    EXPECT_EQ(WEXITSTATUS(status), 130) << Read(err);
    // Searches for the sweep's output directory, which is particular to this test, and does so
    // after waitpid, when the sweep's own process is gone.
    EXPECT_FALSE(SomeProcessNames(out)) << "a game of the sweep still runs";
    const nlohmann::json table = Json(Out() / "sweep.json");
    EXPECT_EQ(table["interrupted"], true);
    EXPECT_EQ(table["gamesPlanned"], 40);
    const int done = table["gamesDone"].get<int>();
    // More games may finish between the last poll and the signal, so the count has a range and not
    // a fixed value.
    EXPECT_GE(done, 2);
    EXPECT_LT(done, 40);
    // Without --set there is one cell, which must hold every finished game.
    EXPECT_EQ(table["cells"][0]["games"], done);
    EXPECT_TRUE(table["cells"][0]["failed"].empty()) << table["cells"][0]["failed"];
    EXPECT_NE(Read(err).find("interrupted: " + std::to_string(done) + " of 40 games finished"),
              std::string::npos)
        << Read(err);
}

}  // namespace
