#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DataDirectoryLock.h"
#include "game/persistence/StoreDecoder.h"
#include "tests/game/persistence/StoreTestFiles.h"

extern char** environ;

namespace {

using storetest::ReadBytes;

// A gemisles process started at once, its standard error going to a file.
class Gemisles {
public:
    Gemisles(std::vector<std::string> args, const std::filesystem::path& errFile) {
        args.insert(args.begin(), GEM_GEMISLES_BINARY);
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    // The exit status, or -1 when it did not exit by itself.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

class StoreProcesses : public ::testing::Test {
protected:
    StoreContent Saved() const {
        StoreContent content;
        StoreDecoder::DecodeFile(ReadBytes(dataDir / "Lumra17.so"), content);
        return content;
    }

    storetest::TempDir dir;
    std::filesystem::path dataDir = dir.Path() / "data";
};

// Each process sets a key of its own; every key a process reported saved must be in the file,
// and no key of a process that reported failure.
TEST_F(StoreProcesses, ConcurrentSetsSaveOrSayTheyDidNotAndTheFileAgrees) {
    constexpr int PROCESSES = 8;
    std::vector<std::string> reportedSaved;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Gemisles>> sets;
        for (int i = 0; i < PROCESSES; ++i) {
            const auto key = "k" + std::to_string(round) + "_" + std::to_string(i);
            sets.push_back(std::make_unique<Gemisles>(
                std::vector<std::string>{"store", "set", key, "int:" + std::to_string(i), "--force",
                                         "--data-dir", dataDir.string()},
                dir.Path() / (key + ".err")));
        }
        std::vector<std::string> failed;
        for (int i = 0; i < PROCESSES; ++i) {
            const auto key = "k" + std::to_string(round) + "_" + std::to_string(i);
            const int status = sets[static_cast<std::size_t>(i)]->Wait();
            ASSERT_TRUE(status == 0 || status == 1) << key << " ended with " << status;
            if (status == 0) {
                reportedSaved.push_back(key);
            } else {
                EXPECT_NE(ReadBytes(dir.Path() / (key + ".err")).find(key + " was not saved"),
                          std::string::npos);
                failed.push_back(key);
            }
        }
        const auto saved = Saved();
        for (const auto& key : reportedSaved) {
            EXPECT_NE(saved.entries.Find(key), nullptr) << key << " was reported saved";
        }
        for (const auto& key : failed) {
            EXPECT_EQ(saved.entries.Find(key), nullptr) << key << " was reported not saved";
        }
    }
    // Store commands wait for each other's short saves: all of them get through.
    EXPECT_EQ(reportedSaved.size(), 3u * PROCESSES);
}

// While a process holds the data directory (here the test itself), a game and a store set there
// refuse, name the directory and its holder, and leave the file as it was.
TEST_F(StoreProcesses, AGameOrAStoreSetBesideARunningGameRefuses) {
    ASSERT_EQ(Gemisles({"store", "set", "coin", "int:250", "--data-dir", dataDir.string()},
                       dir.Path() / "err")
                  .Wait(),
              0);
    const auto before = ReadBytes(dataDir / "Lumra17.so");
    {
        engine::DataDirectoryLock game(dataDir, std::chrono::milliseconds(0));
        const std::vector<std::vector<std::string>> others = {
            {"store", "set", "coin", "int:1", "--data-dir", dataDir.string()},
            {"sim", "--scene", GEM_ASSETS_DIR "/scenes/main.json", "--frames", "2", "--data-dir",
             dataDir.string()},
        };
        for (const auto& args : others) {
            SCOPED_TRACE(args[0]);
            EXPECT_EQ(Gemisles(args, dir.Path() / "err").Wait(), 1);
            EXPECT_NE(ReadBytes(dir.Path() / "err")
                          .find("the data directory " + dataDir.string() +
                                " is in use by another gemisles process (process " +
                                std::to_string(::getpid()) + ")"),
                      std::string::npos)
                << ReadBytes(dir.Path() / "err");
            EXPECT_EQ(ReadBytes(dataDir / "Lumra17.so"), before);
        }
    }
    EXPECT_EQ(Gemisles({"store", "set", "coin", "int:1", "--data-dir", dataDir.string()},
                       dir.Path() / "err")
                  .Wait(),
              0);
}

// Two identical headless runs on a store file that cannot be read give the same trace, and the
// save made by closing the settings panel finds the file moved aside under the same name.
TEST_F(StoreProcesses, HeadlessRunsOnAnUnreadableFileAreIdentical) {
    const auto unreadable = storetest::Gzip(
        storetest::Content({"coin", "coin"}, {storetest::IntEntry(250), storetest::IntEntry(2)}));
    std::ofstream(dir.Path() / "script.json") << R"([
        {"at": 0.5, "press": "HUD/Settings Button"},
        {"at": 1.0, "press": "HUD/Settings Panel/Close"}])";
    std::vector<std::string> traces;
    for (int run = 0; run < 2; ++run) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        storetest::WriteBytes(dataDir / "Lumra17.so", unreadable);
        const auto trace = dir.Path() / ("trace" + std::to_string(run));
        ASSERT_EQ(Gemisles({"sim", "--scene", GEM_ASSETS_DIR "/scenes/main.json", "--script",
                            (dir.Path() / "script.json").string(), "--frames", "90", "--trace",
                            trace.string(), "--data-dir", dataDir.string()},
                           dir.Path() / "err")
                      .Wait(),
                  0)
            << ReadBytes(dir.Path() / "err");
        EXPECT_EQ(ReadBytes(dataDir / "Lumra17.so.aside-1"), unreadable);
        traces.push_back(ReadBytes(trace));
    }
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_NE(traces[0].find("moved aside as " + (dataDir / "Lumra17.so.aside-1").string()),
              std::string::npos);
}

// A headless run whose saves all fail says so at the end, on standard error: the first failure
// and the count, with exit status 1 since its progress is not on the disk. The run saves once,
// when the settings panel is closed. A run that saves says nothing. (A read-only directory or
// a full disk fail the same way; tests run as root, which no permission stops.)
TEST_F(StoreProcesses, HeadlessRunsThatCannotSaveSaySoAndExitOne) {
    std::ofstream(dir.Path() / "script.json") << R"([
        {"at": 0.2, "press": "HUD/Settings Button"},
        {"at": 0.5, "press": "HUD/Settings Panel/Close"}])";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare;
        const char* failure;  // "" for a run that saves
    };
    const std::vector<Case> cases = {
        {"saves", [](const std::filesystem::path&) {}, ""},
        {"data directory a file",
         [](const std::filesystem::path& data) { std::ofstream(data) << "not a directory"; },
         "could not move the file that could not be read aside, so it is not saved over: Not a "
         "directory"},
        {"store a directory",
         [](const std::filesystem::path& data) {
             std::filesystem::create_directories(data / "Lumra17.so");
         },
         "Lumra17.so is a directory, not a regular file; nothing is saved over it"},
        {"store a device",
         [](const std::filesystem::path& data) {
             std::filesystem::create_directories(data);
             std::filesystem::create_symlink("/dev/full", data / "Lumra17.so");
         },
         "/dev/full is a device, not a regular file; nothing is saved over it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir);
        c.prepare(dataDir);
        const auto err = dir.Path() / "err";
        const int status = Gemisles({"sim", "--scene", GEM_ASSETS_DIR "/scenes/main.json",
                                     "--script", (dir.Path() / "script.json").string(), "--frames",
                                     "45", "--data-dir", dataDir.string()},
                                    err)
                               .Wait();
        const std::string said = ReadBytes(err);
        if (*c.failure == '\0') {
            EXPECT_EQ(status, 0) << said;
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_EQ(status, 1) << said;
        EXPECT_NE(said.find("sim: 1 save of the progress to " + (dataDir / "Lumra17.so").string() +
                            " failed; the first: "),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(c.failure), std::string::npos) << said;
        EXPECT_NE(said.find("sim: the progress of this run was not saved"), std::string::npos)
            << said;
    }
    // The bot says the same after its report; it saves many times, every stone.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir / "Lumra17.so");
    EXPECT_EQ(Gemisles({"bot", "--until", "20", "--data-dir", dataDir.string()}, dir.Path() / "err")
                  .Wait(),
              1);
    const std::string said = ReadBytes(dir.Path() / "err");
    EXPECT_NE(said.find(" saves of the progress to " + (dataDir / "Lumra17.so").string() +
                        " failed; the first: "),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("bot: the progress of this run was not saved"), std::string::npos) << said;
}

}  // namespace
