#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "game/persistence/StoreFormat.h"
#include "tests/game/trade/KillAfterSave.h"

extern char** environ;

namespace {

const std::filesystem::path DIR = std::filesystem::path(GEM_BINARY_DIR) / "delivery-kill";

int Gemisles(const std::string& args) {
    return std::system((std::string(GEM_GEMISLES_BINARY) + " " + args + " --data-dir " +
                        (DIR / "data").string() + " >/dev/null 2>&1")
                           .c_str());
}

// What the saved progress holds, by `store get`.
int Saved(const std::string& key) {
    const auto out = DIR / "get.txt";
    std::system((std::string(GEM_GEMISLES_BINARY) + " store get " + key + " --data-dir " +
                 (DIR / "data").string() + " >" + out.string() + " 2>/dev/null")
                    .c_str());
    std::ifstream in(out);
    int value = -1;
    in >> value;
    return value;
}

// The game killed at random moments while the miner hands 20 JSP to jewelers who need 30: after
// every kill the file holds as many stones still carried as the jewelers' remainder has not gone
// down by, never a stone gone without being counted, and the next start goes on from there.
TEST(DeliveryKill, StonesCarriedAndDeliveredOnDiskAlwaysAddUp) {
    std::filesystem::remove_all(DIR);
    std::filesystem::create_directories(DIR);
    // To the jeweler stalls south-west of the start.
    std::ofstream(DIR / "walk.json") << R"([{"at": 0.1, "stick": [-0.567, -0.824]},
                                             {"at": 1.35, "stick": [0, 0]}])";
    const std::string scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    const std::string data = (DIR / "data").string();
    const std::string script = (DIR / "walk.json").string();
    std::mt19937 random(11);
    int midDelivery = 0;
    for (int round = 0; round < 40; ++round) {
        std::filesystem::remove_all(DIR / "data");
        ASSERT_EQ(Gemisles("store set JSP int:20"), 0);
        ASSERT_EQ(Gemisles("store set JSPREM int:30"), 0);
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
        const int carried = Saved("JSP");
        const int delivered = 30 - Saved("JSPREM");
        EXPECT_EQ(carried + delivered, 20)
            << "round " << round << ": " << carried << " carried, " << delivered << " delivered";
        midDelivery += carried > 0 && delivered > 0 ? 1 : 0;
    }
    // How many kills fell in the middle of a delivery, for whoever reads the log.
    std::printf("kills during a delivery: %d of 40\n", midDelivery);

    // Restarted after the last kill, the game goes on from what the file holds.
    const int carried = Saved("JSP");
    ASSERT_EQ(Gemisles("sim --scene " + scene + " --seconds 5 --script " + script), 0);
    EXPECT_EQ(Saved("JSP"), 0);
    EXPECT_EQ(Saved("JSPREM"), 10) << carried << " were still carried after the last kill";
}

}  // namespace
