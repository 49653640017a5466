/*
 * Plays the last moments of a game through the built command-line binary, as a separate process.
 * The store command seeds a temporary data directory and the sim command then plays a three-second
 * script on that same directory, so the seeding has to come first. The trace file tells what
 * happened along the way, and the state printed to standard output tells where the run ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace {

using ::testing::HasSubstr;

// A file that cannot be opened gives an empty string, so an absent trace fails the substring
// checks and an absent state file makes the JSON parse throw.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The default world with the last missing stone carried: the miner walks to the stalls south-west
// of the start, the win panel opens with its sound, and its Close button, pressed where a finger
// would, hides it again. The goal stays met.
TEST(WinScenario, TheLastStoneOpensTheWinPanelAndItsCloseButtonHidesIt) {
    const testing_support::TempDir temp;
    const std::filesystem::path& dir = temp.Path();
    std::filesystem::create_directories(dir / "data");
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the binary starts. The press at 2.5 s leaves half a second for the panel to hide.
    std::ofstream(dir / "script.json") << R"([{"at": 0.1, "stick": [-0.567, -0.824]},
                                              {"at": 1.35, "stick": [0, 0]},
                                              {"at": 2.5, "press": "Win Screen/Win Panel/Close"}])";
    const std::string gemisles = GEM_GEMISLES_BINARY;
    const std::string data = " --data-dir " + (dir / "data").string() + " >/dev/null 2>&1";
    for (const char* preset : {"JSP int:1", "JSPREM int:1", "QRZREM int:0", "LAPREM int:0"}) {
        ASSERT_EQ(std::system((gemisles + " store set " + preset + data).c_str()), 0);
    }
    const std::string command =
        gemisles +
        " sim --scene " GEM_ASSETS_DIR "/scenes/main.json --seconds 3 --state --script " +
        (dir / "script.json").string() + " --trace " + (dir / "trace.jsonl").string() +
        " --data-dir " + (dir / "data").string() + " >" + (dir / "state.json").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string trace = Read(dir / "trace.jsonl");
    EXPECT_THAT(trace, HasSubstr(R"("kind":"panel","type":"win","shown":true})"));
    EXPECT_THAT(trace, HasSubstr(R"("kind":"sound","type":"Win","action":"play"})"));
    EXPECT_THAT(trace, HasSubstr(R"("kind":"ui.click","button":"Win Screen/Win Panel/Close"})"));
    EXPECT_THAT(trace, HasSubstr(R"("kind":"panel","type":"win","shown":false})"));
    const auto state = nlohmann::json::parse(Read(dir / "state.json"));
    EXPECT_EQ(state["jewelers"],
              nlohmann::json({{"JSP", 0}, {"QRZ", 0}, {"LAP", 0}, {"finished", true}}));
}

}  // namespace
