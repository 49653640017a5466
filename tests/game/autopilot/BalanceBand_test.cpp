/*
 * Checks how a balance band is read from the file beside a scene. Each test gets a fresh temporary
 * folder; Scene writes the band text there as main.balance and returns the path of main.json,
 * which the fixture itself does not create. ErrorOf passes that path to the reader and turns a
 * std::runtime_error into its text, so refusals can be compared as strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/autopilot/BalanceReport.h"

namespace {

using ::testing::HasSubstr;

// A scene's folder holding only its band file.
class BandFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a mutable string.
        std::string pattern = std::filesystem::temp_directory_path() / "gemisles-band-XXXXXX";
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Scene(const std::string& band) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned; a second call replaces the first band.
        std::ofstream(dir / "main.balance") << band;
        return dir / "main.json";
    }
    std::string ErrorOf(const std::string& band) const {
        try {
            BalanceBand::Beside(Scene(band));
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path dir;
};

TEST_F(BandFile, IsReadWhenPresentAndAbsentWhenNot) {
    // Must come before Scene, which puts main.balance in this same folder.
    EXPECT_FALSE(BalanceBand::Beside(dir / "main.json").has_value());
    const auto band =
        BalanceBand::Beside(Scene(R"({"winMinutes": [10, 25], "longestIdleSeconds": 180})"));
    ASSERT_TRUE(band.has_value());
    EXPECT_EQ(band->winMinutes[0], 10.0);
    EXPECT_EQ(band->winMinutes[1], 25.0);
    EXPECT_EQ(band->longestIdleSeconds, 180.0);
}

// Read as scene files are, with bounds on every number: each fault names the file and the path.
TEST_F(BandFile, RefusesWhatTheSceneReaderRefusesAndNumbersPastADay) {
    const std::string file = (dir / "main.balance").string() + ": ";
    // 1e999 does not fit a double and fails in parsing, while 1e308 fits and is stopped by the
    // range, 24 * 60 = 1440 minutes. In [25, 10] both numbers are in range and only their order is
    // refused.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"winMinutes": [10, 1e999], "longestIdleSeconds": 180})",
         "$.winMinutes[1]: number overflow parsing '1e999'"},
        {R"({"winMinutes": [1e308, 1e308], "longestIdleSeconds": 180})",
         "$.winMinutes[0]: expected minutes from 0 to 1440, got the number 1e+308"},
        {R"({"winMinutes": [10, 25], "longestIdleSeconds": 1e308})",
         "$.longestIdleSeconds: expected seconds from 0 to 86400, got the number 1e+308"},
        {R"({"winMinutes": [10, 25], "longestIdleSeconds": 180, "winMinutes": [1, 2]})",
         "$.winMinutes: the key appears twice in one object"},
        {R"({"winMinutes": [10, 25], "longestIdle": 180})",
         "$.longestIdle: unknown member (a band has winMinutes and longestIdleSeconds)"},
        {R"({"winMinutes": [25, 10], "longestIdleSeconds": 180})",
         "$.winMinutes: expected [fewest, most] minutes, 0 or more"},
        {R"({"winMinutes": [10, -1], "longestIdleSeconds": 180})",
         "$.winMinutes[1]: expected minutes from 0 to 1440, got the number -1"},
        {R"({"winMinutes": [10, 25]})", "$.longestIdleSeconds: expected seconds from 0 to 86400"},
    };
    for (const auto& [band, error] : cases) {
        EXPECT_THAT(ErrorOf(band), HasSubstr(file + error)) << band;
    }
}

}  // namespace
