#include "game/persistence/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "game/persistence/GzipDecompressor.h"
#include "game/persistence/StoreDecoder.h"
#include "tests/game/persistence/FaultyFileSystem.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using storetest::ReadBytes;
using storetest::WriteBytes;

class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() { engine::Log::SetConsoleEnabled(false); }
    ~PreferenceStoreTest() override { engine::Log::SetConsoleEnabled(true); }

    // A store as a new run of the game would have it.
    std::unique_ptr<PreferenceStore> Start() {
        return std::make_unique<PreferenceStore>(dir.Path(), files);
    }
    std::string FileBytes() const { return ReadBytes(dir.StoreFile()); }
    std::string FileContent() const {
        return GzipDecompressor::FirstMember(FileBytes(), StoreFormat::CONTENT_LIMIT);
    }
    std::vector<std::string> DirectoryListing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    storetest::TempDir dir;
    FaultyFileSystem files;
    engine::LogCapture log;
};

TEST_F(PreferenceStoreTest, FirstStartWritesTheEmptyFileAndReadsDefaults) {
    auto store = Start();
    EXPECT_EQ(store->GetInt("COIN", 5), 5);
    EXPECT_TRUE(store->GetBool("Sound", true));
    EXPECT_FALSE(store->HasKey("COIN"));
    const auto content = storetest::WithBanner(storetest::EmptyRecord());
    EXPECT_EQ(FileBytes(), storetest::Gzip(content));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, WorkedExampleThroughTheStore) {
    auto store = Start();
    store->SetInt("COIN", 250);
    store->SetBool("Sound", true);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(FileBytes(), storetest::Gzip(storetest::WithBanner(storetest::CoinAndSoundRecord())));
}

TEST_F(PreferenceStoreTest, KeysIgnoreCaseAndKeepTheOrderOfFirstStore) {
    auto store = Start();
    store->SetInt("COIN", 250);
    store->SetBool("Sound", true);
    EXPECT_EQ(store->GetInt("coin", 0), 250);
    EXPECT_TRUE(store->HasKey("cOiN"));

    // A new kind under an existing key replaces the entry in its place; the old kind then reads
    // as absent.
    store->SetBool("coin", false);
    EXPECT_EQ(store->GetInt("COIN", 7), 7);
    EXPECT_FALSE(store->GetBool("COIN", true));
    store->SetInt("Xp", 3);
    ASSERT_TRUE(store->Save());

    StoreEntries expected;
    expected.Append("coin", StoreValue::Bool(false));
    expected.Append("sound", StoreValue::Bool(true));
    expected.Append("xp", StoreValue::Int(3));
    StoreContent saved;
    StoreDecoder::DecodeFile(FileBytes(), saved);
    EXPECT_EQ(saved.entries, expected);
}

TEST_F(PreferenceStoreTest, OnlySaveWritesAndTheNextRunReadsItBack) {
    Start()->GetInt("COIN", 0);
    const auto empty = FileBytes();
    {
        auto store = Start();
        store->SetInt("COIN", 12);
        store->SetBool("Joystick", false);
        EXPECT_EQ(FileBytes(), empty);
        ASSERT_TRUE(store->Save());
    }
    auto store = Start();
    EXPECT_EQ(store->GetInt("COIN", 0), 12);
    EXPECT_FALSE(store->GetBool("joystick", true));
}

TEST_F(PreferenceStoreTest, KeepsTheFilesStampAndEntriesOfOtherKinds) {
    const auto name = storetest::Record({"\x0d", "gold"});
    auto content = storetest::Content({"name", "coin"}, {name, storetest::IntEntry(1)});
    content.replace(StoreFormat::BANNER_SIZE + 17, 8, storetest::Hex("0900000000000000"));
    WriteBytes(dir.StoreFile(), storetest::Gzip(content));

    auto store = Start();
    EXPECT_EQ(store->Stamp(), 9);
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_TRUE(store->HasKey("name"));
    store->SetInt("coin", 2);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(FileContent(),
              storetest::Content({"name", "coin"}, {name, storetest::IntEntry(2)})
                  .replace(StoreFormat::BANNER_SIZE + 17, 8, storetest::Hex("0900000000000000")));
}

TEST_F(PreferenceStoreTest, AFileInTheWrongFormatIsMovedAsideAndTheStoreStartsAfresh) {
    const std::vector<std::string> wrongFormats = {
        "",
        "plain text, not gzip",
        storetest::Gzip(std::string(StoreFormat::BANNER_SIZE, 'x') + storetest::EmptyRecord()),
        storetest::Gzip(storetest::WithBanner(storetest::Record({storetest::Int32(0)}))),
    };
    for (const auto& bytes : wrongFormats) {
        SCOPED_TRACE(bytes.size());
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        WriteBytes(dir.StoreFile(), bytes);
        log.Clear();

        auto store = Start();
        EXPECT_EQ(store->GetInt("coin", 3), 3);
        const auto names = DirectoryListing();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "Lumra17.so");
        EXPECT_EQ(FileContent(), storetest::WithBanner(storetest::EmptyRecord()));
        // Lumra17.so.corrupt-20250131T235959Z, holding the damaged bytes as they were.
        EXPECT_EQ(names[1].substr(0, 19), "Lumra17.so.corrupt-");
        EXPECT_EQ(names[1].size(), 35u);
        EXPECT_EQ(ReadBytes(dir.Path() / names[1]), bytes);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("was not in the correct format")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("moved aside as " + (dir.Path() / names[1]).string()));
    }
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstSetAside) {
    WriteBytes(dir.StoreFile(), "first");
    Start()->HasKey("a");
    WriteBytes(dir.StoreFile(), "second");
    Start()->HasKey("a");
    auto names = DirectoryListing();
    ASSERT_EQ(names.size(), 3u);
    // Within one second the second name takes a suffix; across a second it has its own time.
    EXPECT_EQ(ReadBytes(dir.Path() / names[1]) + ReadBytes(dir.Path() / names[2]), "firstsecond");
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLoggedAndLeftUntilTheNextSave) {
    const auto bytes = storetest::Gzip(
        storetest::Content({"coin", "coin"}, {storetest::IntEntry(1), storetest::IntEntry(2)}));
    WriteBytes(dir.StoreFile(), bytes);

    auto store = Start();
    EXPECT_EQ(store->GetInt("coin", 4), 4);
    const std::vector<std::string> expected = {
        "An error occured whilst deserializing the file " + dir.StoreFile().string(),
        "key 1 \"coin\" repeats an earlier key (byte 89 of the store record)",
        "in store record > slot 2: map > slot 1: keys",
    };
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(FileBytes(), bytes);

    store->SetInt("coin", 8);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Start()->GetInt("coin", 0), 8);
}

TEST_F(PreferenceStoreTest, AnUnreadableFileLogsTheSystemsReason) {
    std::filesystem::create_directory(dir.StoreFile());
    auto store = Start();
    EXPECT_FALSE(store->HasKey("coin"));
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[1], "could not read the file");
    EXPECT_EQ(log.Lines()[2], "a directory, not a regular file");
}

TEST_F(PreferenceStoreTest, ALeftoverTemporaryFileIsRemovedAtLoad) {
    WriteBytes(dir.Path() / "Lumra17.so.tmp", "half a save");
    Start()->HasKey("coin");
    EXPECT_EQ(DirectoryListing(), std::vector<std::string>{"Lumra17.so"});
}

TEST_F(PreferenceStoreTest, AutomaticSavingSavesPeriodicallyAndAtShutdownOnlyWhileOn) {
    auto store = Start();
    store->AutoSave(true, 2.0f);
    store->SetInt("coin", 1);
    store->AdvanceRealTime(1.5);
    EXPECT_FALSE(Start()->HasKey("coin"));
    store->AdvanceRealTime(0.5);
    EXPECT_EQ(Start()->GetInt("coin", 0), 1);

    store->SetInt("coin", 2);
    store->Shutdown();
    EXPECT_EQ(Start()->GetInt("coin", 0), 2);

    store->AutoSave(false, 0);
    store->SetInt("coin", 3);
    store->AdvanceRealTime(10);
    store->Shutdown();
    EXPECT_EQ(Start()->GetInt("coin", 0), 2);
}

}  // namespace
