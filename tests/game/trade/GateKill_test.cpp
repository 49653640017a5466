#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace {

const std::filesystem::path DIR = std::filesystem::path(GEM_BINARY_DIR) / "gate-kill";

int Gemisles(const std::string& args) {
    return std::system((std::string(GEM_GEMISLES_BINARY) + " " + args + " --data-dir " +
                        (DIR / "data").string() + " >/dev/null 2>&1")
                           .c_str());
}

// What the saved progress holds, by `store get` (a key never written reads its default).
int Saved(const std::string& key) {
    const auto out = DIR / "get.txt";
    std::system((std::string(GEM_GEMISLES_BINARY) + " store get " + key + " --data-dir " +
                 (DIR / "data").string() + " >" + out.string() + " 2>/dev/null")
                    .c_str());
    std::ifstream in(out);
    int value = 0;
    in >> value;
    return value;
}

// The game killed at random moments while the miner, with 300 coins, pays the first gate's 150
// in the default world, leaving and coming back twice on the way: after every kill the file holds
// as many coins as the gate has not been paid, so the next start finds the coins and the price left
// in step.
TEST(GateKill, CoinsOnDiskAndThePricePaidAlwaysAddUp) {
    std::filesystem::remove_all(DIR);
    std::filesystem::create_directories(DIR);
    // From the start straight east onto the gate's pay area, out and back in twice: each way out
    // saves a part paid, the last stay pays the rest.
    std::ofstream(DIR / "walk.json")
        << R"([{"at": 0.1, "stick": [1, 0]}, {"at": 1.5, "stick": [0, 0]},
        {"at": 3, "stick": [-1, 0]}, {"at": 3.4, "stick": [0, 0]},
        {"at": 4, "stick": [1, 0]}, {"at": 4.4, "stick": [0, 0]},
        {"at": 6, "stick": [-1, 0]}, {"at": 6.4, "stick": [0, 0]},
        {"at": 7, "stick": [1, 0]}, {"at": 7.4, "stick": [0, 0]}])";
    const std::string scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    const std::string data = (DIR / "data").string();
    const std::string script = (DIR / "walk.json").string();
    std::mt19937 random(11);
    int midPayment = 0;
    for (int round = 0; round < 40; ++round) {
        std::filesystem::remove_all(DIR / "data");
        ASSERT_EQ(Gemisles("store set COIN int:300"), 0);
        const char* argv[] = {GEM_GEMISLES_BINARY, "sim",        "--scene",  scene.c_str(),
                              "--seconds",         "14",         "--script", script.c_str(),
                              "--data-dir",        data.c_str(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, GEM_GEMISLES_BINARY, nullptr, nullptr,
                              const_cast<char**>(argv), environ),
                  0);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(20'000, 500'000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const int coins = Saved("COIN");
        const int paid = 150 - Saved("BridgeOneRem");
        EXPECT_EQ(coins + paid, 300)
            << "round " << round << ": " << coins << " coins, " << paid << " paid";
        midPayment += paid > 0 && paid < 150 ? 1 : 0;
    }
    // How many kills left a gate partly paid on disk, for whoever reads the log.
    std::printf("kills leaving the gate partly paid: %d of 40\n", midPayment);
}

}  // namespace
