/*
 * Checks how records reach the analytics file on disk and when that file is moved aside. Each test
 * writes through one AnalyticsFile, then reads back the current and the rotated file in the data
 * directory. The files outlive a test, so both are removed before each one.
 */
#include "game/analytics/AnalyticsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/JsonText.h"
#include "engine/platform/DataDirectory.h"
#include "tests/game/analytics/AnalyticsLines.h"

namespace {

using analytics_test::AnalyticsLines;

std::filesystem::path Current() {
    return engine::DataDirectory::Get() / AnalyticsFile::FILE_NAME;
}

std::filesystem::path Rotated() {
    std::filesystem::path path = Current();
    // Appends to the file name itself; the / operator would make a path below the file instead.
    path += AnalyticsFile::ROTATED_SUFFIX;
    return path;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

engine::JsonText Line(int n) {
    engine::JsonText body;
    body.BeginObject().Key("sdk").String("analytics").Key("n").Int(n).EndObject();
    return body;
}

class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing a file that does not exist is no error, so a first run passes here too.
        std::filesystem::remove(Current());
        std::filesystem::remove(Rotated());
    }
    AnalyticsFile file;
};

TEST_F(AnalyticsFileTest, EachRecordIsOneLineOfTheFileAndOfTheTrace) {
    AnalyticsLines trace;
    file.Record(Line(1));
    file.Record(Line(2));
    EXPECT_EQ(Read(Current()),
              "{\"sdk\":\"analytics\",\"n\":1}\n{\"sdk\":\"analytics\",\"n\":2}\n");
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_EQ(trace.lines[1], (nlohmann::json{{"sdk", "analytics"}, {"n", 2}}));
}

TEST_F(AnalyticsFileTest, ALineThatWouldPassOneMebibyteMovesTheFileAside) {
    // The newline counts towards the limit, as it is written with the record.
    const std::string line = Line(7).str() + "\n";
    WriteFile(Rotated(), "older\n");
    // Exactly full with this line: it still fits.
    const std::string filled(AnalyticsFile::ROTATE_AT - line.size(), 'x');
    // ROTATE_AT - line.size() bytes are in place, so the next record brings the file to exactly
    // ROTATE_AT.
    WriteFile(Current(), filled);
    file.Record(Line(7));
    EXPECT_EQ(std::filesystem::file_size(Current()), AnalyticsFile::ROTATE_AT);
    EXPECT_EQ(Read(Rotated()), "older\n");

    // One more passes the limit: the full file replaces the older one aside.
    file.Record(Line(8));
    // The record that did not fit starts the new file; it is neither lost nor split between the
    // two.
    EXPECT_EQ(Read(Current()), Line(8).str() + "\n");
    EXPECT_EQ(Read(Rotated()), filled + line);
}

}  // namespace
