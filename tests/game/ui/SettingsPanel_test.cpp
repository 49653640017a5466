#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* SCRIPT = R"([
  {"at": 0.5, "press": "HUD/Settings Button"},
  {"at": 1.0, "press": "HUD/Settings Panel/Sound/Switch"},
  {"at": 1.5, "press": "HUD/Settings Panel/Joystick/Switch"},
  {"at": 2.0, "press": "HUD/Settings Panel/Close"}])";

class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs tests side by side, and other build trees may run the same ones: each
        // process gets a folder of its own.
        dir = std::filesystem::temp_directory_path() /
              (std::string("gemisles-settings-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "script.json") << SCRIPT;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // One run of the game (its own process, as a restart is) on the default scene with the
    // script; returns its trace.
    std::string Run(double seconds) {
        const std::string command =
            std::string(GEM_GEMISLES_BINARY) + " sim --scene " +
            GEM_ASSETS_DIR "/scenes/main.json --seconds " + std::to_string(seconds) + " --script " +
            (dir / "script.json").string() + " --data-dir " + (dir / "data").string() +
            " --trace " + (dir / "trace.jsonl").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(dir / "trace.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path dir;
};

TEST_F(SettingsPanel, SwitchesTakeEffectAtOnceAndSurviveARestartOnceClosed) {
    const std::string first = Run(2.5);
    // A fresh start has both settings on.
    EXPECT_THAT(first, HasSubstr(R"("event":"OnSFXSettingsChanged","args":[true])"));
    EXPECT_THAT(
        first,
        HasSubstr(R"({"frame":31,"t":0.516667,"kind":"panel","type":"settings","shown":true})"));
    EXPECT_THAT(
        first,
        HasSubstr(R"({"frame":31,"t":0.516667,"kind":"sound","type":"UI","action":"play"})"));
    // Turning sound off is silent, so is the joystick switch after it; closing saves every switch.
    EXPECT_THAT(
        first,
        HasSubstr(
            R"({"frame":61,"t":1.016667,"kind":"event","source":"UISettingsManager","event":"OnSFXSettingsChanged","args":[false]})"));
    EXPECT_THAT(first, Not(HasSubstr(R"("frame":61,"t":1.016667,"kind":"sound")")));
    EXPECT_THAT(first, HasSubstr(R"("event":"OnAnalogSettingsChanged","args":[false])"));
    EXPECT_THAT(first, HasSubstr(R"("kind":"panel","type":"settings","shown":false})"));
    // The seconds played, staged as they pass, ride along.
    EXPECT_THAT(
        first,
        HasSubstr(
            R"("kind":"save","keys":["timeplayed","sound","joystick","music","vibration"]})"));

    // The next start loads them; turning sound back on is heard at once.
    const std::string second = Run(1.2);
    EXPECT_THAT(
        second,
        HasSubstr(
            R"({"frame":0,"t":0,"kind":"event","source":"UISettingsManager","event":"OnSFXSettingsChanged","args":[false]})"));
    EXPECT_THAT(
        second,
        HasSubstr(
            R"({"frame":0,"t":0,"kind":"event","source":"UISettingsManager","event":"OnAnalogSettingsChanged","args":[false]})"));
    EXPECT_THAT(
        second,
        HasSubstr(R"({"frame":61,"t":1.016667,"kind":"sound","type":"UI","action":"play"})"));
}

TEST_F(SettingsPanel, ChangesWithoutClosingThePanelAreNotSaved) {
    Run(1.2);  // sound switched off, the panel left open
    const std::string next = Run(0.1);
    EXPECT_THAT(next, HasSubstr(R"("event":"OnSFXSettingsChanged","args":[true])"));
}

}  // namespace
