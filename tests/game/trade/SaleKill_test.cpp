#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/persistence/StoreFormat.h"
#include "tests/game/trade/KillAfterSave.h"

extern char** environ;

namespace {

const std::filesystem::path DIR = std::filesystem::path(GEM_BINARY_DIR) / "sale-kill";

int Gemisles(const std::string& args) {
    return std::system((std::string(GEM_GEMISLES_BINARY) + " " + args + " --data-dir " +
                        (DIR / "data").string() + " >/dev/null 2>&1")
                           .c_str());
}

// What the saved progress holds, by `store get` (a default counts as 0).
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

// The game killed at random moments while the miner sells 20 JSP (2 coins each) at the
// exchange: after every kill the file holds as many coins as the stones it no longer holds were
// worth, never a stone gone without its coins.
TEST(SaleKill, CoinsOnDiskAndStonesStillCarriedAlwaysAddUp) {
    std::filesystem::remove_all(DIR);
    std::filesystem::create_directories(DIR);
    std::ofstream(DIR / "walk.json") << R"([{"at": 0.1, "stick": [0, 1]},
                                             {"at": 1.3, "stick": [0, 0]}])";
    const std::string scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    const std::string data = (DIR / "data").string();
    const std::string script = (DIR / "walk.json").string();
    std::mt19937 random(7);
    int midSale = 0;
    for (int round = 0; round < 40; ++round) {
        std::filesystem::remove_all(DIR / "data");
        ASSERT_EQ(Gemisles("store set JSP int:20"), 0);
        const char* argv[] = {GEM_GEMISLES_BINARY, "sim",        "--scene",  scene.c_str(),
                              "--seconds",         "5",          "--script", script.c_str(),
                              "--data-dir",        data.c_str(), nullptr};
        const auto file = DIR / "data" / StoreFormat::FileName();
        const auto before = std::filesystem::last_write_time(file);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, GEM_GEMISLES_BINARY, nullptr, nullptr,
                              const_cast<char**>(argv), environ),
                  0);
        // After the first stone's save: the other 19 go within about 30 ms of real time.
        trade_testing::KillAfterNextWrite(child, file, before, random, 30'000);
        const int coins = Saved("COIN");
        const int stones = Saved("JSP");
        EXPECT_EQ(coins + 2 * stones, 40)
            << "round " << round << ": " << coins << " coins and " << stones << " stones";
        midSale += coins > 0 && stones > 0 ? 1 : 0;
    }
    // How many kills fell in the middle of a sale, for whoever reads the log.
    std::printf("kills during a sale: %d of 40\n", midSale);
}

}  // namespace
