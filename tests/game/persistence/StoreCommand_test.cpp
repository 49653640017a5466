#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using storetest::ReadBytes;
using storetest::WriteBytes;

// `gemisles store ...` run on a data directory of its own.
class StoreCommand : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    Result Store(const std::string& args) {
        const auto out = dir.Path() / "stdout";
        const auto err = dir.Path() / "stderr";
        const std::string command = std::string(GEM_GEMISLES_BINARY) + " store " + args +
                                    " --data-dir " + dataDir.string() + " >" + out.string() +
                                    " 2>" + err.string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
    }

    storetest::TempDir dir;
    std::filesystem::path dataDir = dir.Path() / "data";
    std::filesystem::path file = dataDir / "Lumra17.so";
};

TEST_F(StoreCommand, SetGetAndDumpGoThroughTheStore) {
    EXPECT_EQ(Store("set COIN int:250").status, 0);
    EXPECT_EQ(Store("set Sound bool:true").status, 0);
    EXPECT_EQ(Store("set coin int:-7").status, 0);
    EXPECT_EQ(Store("get Coin").out, "-7\n");
    EXPECT_EQ(Store("get SOUND").out, "true\n");
    const auto missing = Store("get xp");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("xp: not in"), std::string::npos);

    const auto dump = nlohmann::json::parse(Store("dump").out);
    EXPECT_EQ(dump["banner"], StoreFormat::BANNER);
    EXPECT_EQ(dump["stamp"], 0);
    EXPECT_EQ(dump["entries"], nlohmann::json::parse(R"([
        {"key": "coin", "kind": "vint", "value": -7},
        {"key": "sound", "kind": "vbool", "value": true}])"));
}

TEST_F(StoreCommand, SetRefusesValuesItCannotStore) {
    for (const char* value : {"int:", "int:2147483648", "int:1x", "bool:yes", "7", "INT:1"}) {
        SCOPED_TRACE(value);
        const auto result = Store(std::string("set coin ") + value);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("is not int:N"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(StoreCommand, CheckAndDumpReportBadFilesWithoutTouchingThem) {
    std::filesystem::create_directories(dataDir);
    struct Case {
        std::string bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"", "not a store file"},
        {storetest::Gzip("short"), "cannot be read (the game starts from the defaults"},
        {storetest::Gzip(
             storetest::Content({"a", "a"}, {storetest::IntEntry(1), storetest::IntEntry(2)})),
         "key 1 \"a\" repeats an earlier key"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.reason);
        WriteBytes(file, bad.bytes);
        const auto check = Store("check " + file.string());
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.out.find(bad.reason), std::string::npos) << check.out;
        const auto dump = Store("dump");
        EXPECT_EQ(dump.status, 1);
        EXPECT_EQ(dump.out, "");
        EXPECT_NE(dump.err.find(bad.reason), std::string::npos) << dump.err;
        EXPECT_EQ(ReadBytes(file), bad.bytes);
    }
    WriteBytes(file, storetest::Gzip(storetest::WithBanner(storetest::CoinAndSoundRecord())));
    const auto check = Store("check");
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, file.string() + ": ok, 2 entries\n");
}

}  // namespace
