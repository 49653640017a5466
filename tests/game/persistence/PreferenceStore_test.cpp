/*
 * Drives the preference store against real files in a temporary directory and judges it by the
 * bytes on disk, the directory listing and the captured log. A further call to Start() on the same
 * directory stands for a later run of the game, which sees only what reached the disk. Faults are
 * injected through the file system handed to each store. Tests that go through several independent
 * cases recreate the directory and clear the log before each one, since aside numbers and messages
 * would otherwise carry over.
 */
#include "game/persistence/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "game/persistence/GzipDecompressor.h"
#include "game/persistence/StoreDecoder.h"
#include "tests/game/persistence/FaultyFileSystem.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using Op = FaultyFileSystem::Op;
using storetest::ReadBytes;
using storetest::WriteBytes;

// Gives each test its own directory, fault switch and log capture. Console logging is off for the
// length of a test, as many cases provoke messages on purpose, and comes back on in the destructor
// for the tests that follow.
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
        // Inflates the first gzip member only, with the store's own content limit as the cap.
        return GzipDecompressor::FirstMember(FileBytes(), StoreFormat::CONTENT_LIMIT);
    }
    std::vector<std::string> DirectoryListing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no fixed order, and the tests compare whole lists.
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
    // Asking for a key with a default must not create the key.
    EXPECT_FALSE(store->HasKey("COIN"));
    const auto content = storetest::WithBanner(storetest::EmptyRecord());
    // Compared byte for byte, so a change in the compression settings shows up here as well as a
    // change in the content.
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

    // The keys are expected in lower case. "coin" stays first although it was stored again after
    // "sound", because replacing an entry keeps its place.
    StoreEntries expected;
    expected.Append("coin", StoreValue::Bool(false));
    expected.Append("sound", StoreValue::Bool(true));
    expected.Append("xp", StoreValue::Int(3));
    StoreContent saved;
    StoreDecoder::DecodeFile(FileBytes(), saved);
    EXPECT_EQ(saved.entries, expected);
}

TEST_F(PreferenceStoreTest, OnlySaveWritesAndTheNextRunReadsItBack) {
    // This run only reads, which is enough to leave the empty file; its bytes are the baseline for
    // the check that setting values writes nothing.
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
    // An entry that is neither an int nor a bool, which the store has to carry through a save
    // without being able to read it.
    const auto name = storetest::Record({"\x0d", "gold"});
    auto content = storetest::Content({"name", "coin"}, {name, storetest::IntEntry(1)});
    // Overwrites the 8 bytes that start 17 bytes after the banner; with the lowest byte first they
    // read as 9, the stamp expected below.
    content.replace(StoreFormat::BANNER_SIZE + 17, 8, storetest::Hex("0900000000000000"));
    WriteBytes(dir.StoreFile(), storetest::Gzip(content));

    auto store = Start();
    EXPECT_EQ(store->Stamp(), 9);
    // The key exists, but not as an int: the typed read falls back to its default while HasKey
    // still finds it.
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_TRUE(store->HasKey("name"));
    store->SetInt("coin", 2);
    ASSERT_TRUE(store->Save());
    // The saved content may differ from the loaded one only in the value of "coin"; the stamp, the
    // key order and the "name" entry must come back byte for byte.
    EXPECT_EQ(FileContent(),
              storetest::Content({"name", "coin"}, {name, storetest::IntEntry(2)})
                  .replace(StoreFormat::BANNER_SIZE + 17, 8, storetest::Hex("0900000000000000")));
}

TEST_F(PreferenceStoreTest, AFileInTheWrongFormatIsMovedAsideAndTheStoreStartsAfresh) {
    // Each entry gets one layer further before it fails: no bytes at all, bytes that are not gzip,
    // gzip around a wrong banner of the right length, and the right banner before an unusable
    // record.
    const std::vector<std::string> wrongFormats = {
        "",
        "plain text, not gzip",
        storetest::Gzip(std::string(StoreFormat::BANNER_SIZE, 'x') + storetest::EmptyRecord()),
        storetest::Gzip(storetest::WithBanner(storetest::Record({storetest::Int32(0)}))),
    };
    for (const auto& bytes : wrongFormats) {
        SCOPED_TRACE(bytes.size());
        // A fresh directory makes the numbering start at aside-1 in each round.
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
        EXPECT_EQ(names[1], "Lumra17.so.aside-1");
        // The file set aside must hold the original bytes, so nothing of the player's data is lost
        // by starting afresh.
        EXPECT_EQ(ReadBytes(dir.Path() / names[1]), bytes);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("was not in the correct format")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("moved aside as " + (dir.Path() / names[1]).string()));
    }
}

// Names count up from the highest present, whatever the clock says, and only the three newest
// stay.
TEST_F(PreferenceStoreTest, FilesSetAsideAreNumberedAndOnlyTheNewestThreeKept) {
    WriteBytes(dir.Path() / "Lumra17.so.aside-7", "seventh");
    // Its suffix is not a number, so it neither counts towards the highest number nor is deleted
    // as an old one.
    WriteBytes(dir.Path() / "Lumra17.so.aside-x", "not one of them");
    // With 7 present the three runs make 8, 9 and 10; that leaves four numbered files, so 7 goes.
    for (const char* damaged : {"eighth", "ninth", "tenth"}) {
        WriteBytes(dir.StoreFile(), damaged);
        Start()->HasKey("a");
    }
    // Sorted as text, which puts aside-10 before aside-8. The store has to compare the numbers
    // themselves, or 10 would look older than 8.
    const std::vector<std::string> expected = {"Lumra17.so", "Lumra17.so.aside-10",
                                               "Lumra17.so.aside-8", "Lumra17.so.aside-9",
                                               "Lumra17.so.aside-x"};
    EXPECT_EQ(DirectoryListing(), expected);
    EXPECT_EQ(ReadBytes(dir.Path() / "Lumra17.so.aside-10"), "tenth");
    EXPECT_EQ(ReadBytes(dir.Path() / "Lumra17.so.aside-8"), "eighth");
}

// A store file that cannot be used, whether for its content or for a moment's read error, is
// left as it is at load and moved aside by the first save, so the progress it holds survives.
TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsMovedAsideBeforeTheNextSave) {
    // Keys are counted from zero in the message, so the second "coin" is reported as key 1.
    const auto repeated = storetest::Gzip(
        storetest::Content({"coin", "coin"}, {storetest::IntEntry(1), storetest::IntEntry(2)}));
    const auto good = storetest::Gzip(storetest::WithBanner(storetest::CoinAndSoundRecord()));
    struct Case {
        const char* name;
        std::string bytes;
        // Fails the read of a file that is itself good. The fault fires once, so it is spent by
        // the load and does not disturb the saves.
        std::optional<FaultyFileSystem::Fault> readFault;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"repeated key", repeated, std::nullopt,
         "key 1 \"coin\" repeats an earlier key (byte 89 of the store record)"},
        {"input/output error", good, FaultyFileSystem::Fault{Op::Read, EIO}, std::strerror(EIO)},
        {"above the size cap", storetest::Gzip(std::string(StoreFormat::CONTENT_LIMIT + 1, 'x')),
         std::nullopt, "the content inflates beyond"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        WriteBytes(dir.StoreFile(), c.bytes);
        log.Clear();
        if (c.readFault) {
            files.Inject(*c.readFault);
        }
        auto store = Start();
        // The default comes back even for the good file, which holds 250 for this key, because its
        // read failed.
        EXPECT_EQ(store->GetInt("coin", 4), 4);
        EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[1];
        EXPECT_TRUE(log.Contains("moved aside before the next save"));
        EXPECT_EQ(DirectoryListing(), std::vector<std::string>{"Lumra17.so"});
        EXPECT_EQ(FileBytes(), c.bytes);

        // A save that fails puts the file back where it was.
        store->SetInt("xp", 8);
        // Refuses the creation of a new file, so the save fails before it has anything to put in
        // the old file's place.
        files.Inject({Op::Open, EACCES});
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(DirectoryListing(), std::vector<std::string>{"Lumra17.so"});
        EXPECT_EQ(FileBytes(), c.bytes);

        // The fault is spent, and "xp" is not set again: a failed save must keep the change
        // pending for the next one.
        ASSERT_TRUE(store->Save());
        const std::vector<std::string> names = {"Lumra17.so", "Lumra17.so.aside-1"};
        EXPECT_EQ(DirectoryListing(), names);
        EXPECT_EQ(ReadBytes(dir.Path() / names[1]), c.bytes);
        EXPECT_TRUE(log.Contains("was moved aside as " + (dir.Path() / names[1]).string()));
        auto next = Start();
        EXPECT_EQ(next->GetInt("xp", 0), 8);
        // The new file starts from nothing; entries of the file moved aside are not merged into
        // it.
        EXPECT_FALSE(next->HasKey("coin"));
    }
}

// A folder or a FIFO where the file should be is reported and never waited on, moved or saved
// over.
TEST_F(PreferenceStoreTest, APathThatIsNotARegularFileIsNeverSavedOver) {
    struct Case {
        const char* reason;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*make)(const std::filesystem::path&);
    };
    const std::vector<Case> cases = {
        {"a directory, not a regular file",
         [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a FIFO, not a regular file",
         [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        c.make(dir.StoreFile());
        log.Clear();
        auto store = Start();
        EXPECT_FALSE(store->HasKey("coin"));
        EXPECT_EQ(log.Lines()[2], c.reason);
        store->SetInt("coin", 1);
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(log.Contains(dir.StoreFile().string() + " is " + c.reason +
                                 "; nothing is saved over it"));
        EXPECT_EQ(DirectoryListing(), std::vector<std::string>{"Lumra17.so"});
        // The save must fail without replacing the folder or FIFO by a file of the same name,
        // which the listing alone would not show.
        EXPECT_FALSE(std::filesystem::is_regular_file(dir.StoreFile()));
    }
}

TEST_F(PreferenceStoreTest, ASymbolicLinkIsSavedThroughToItsTarget) {
    std::filesystem::create_directory(dir.Path() / "elsewhere");
    const auto target = dir.Path() / "elsewhere" / "progress.so";
    // The link is relative, so it resolves from the folder that holds it. Its target does not
    // exist yet; only the folder around it does.
    std::filesystem::create_symlink("elsewhere/progress.so", dir.StoreFile());
    {
        auto store = Start();
        store->SetInt("coin", 3);
        ASSERT_TRUE(store->Save());
    }
    // Renaming a new file onto the link's own path would replace the link, so the save has to work
    // on the path it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.StoreFile()));
    EXPECT_EQ(Start()->GetInt("coin", 0), 3);
    StoreContent saved;
    StoreDecoder::DecodeFile(ReadBytes(target), saved);
    EXPECT_EQ(*saved.entries.Find("coin"), StoreValue::Int(3));
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFilesAreRemovedAtLoad) {
    // Only names ending in a number count as the store's own temporary files; the one ending in x
    // has to survive.
    for (const char* name : {"Lumra17.so.tmp-1", "Lumra17.so.tmp-12", "Lumra17.so.tmp-x"}) {
        WriteBytes(dir.Path() / name, "half a save");
    }
    Start()->HasKey("coin");
    const std::vector<std::string> expected = {"Lumra17.so", "Lumra17.so.tmp-x"};
    EXPECT_EQ(DirectoryListing(), expected);
}

TEST_F(PreferenceStoreTest, AutomaticSavingSavesPeriodicallyAndAtShutdownOnlyWhileOn) {
    auto store = Start();
    store->AutoSave(true, 2.0f);
    store->SetInt("coin", 1);
    // Stops short of the 2 s interval; the 0.5 s below then reaches it exactly, and both values
    // are exact in binary, so no rounding can delay the save.
    store->AdvanceRealTime(1.5);
    // A second store looks at the disk, since the first one would answer from the values it holds
    // in memory.
    EXPECT_FALSE(Start()->HasKey("coin"));
    store->AdvanceRealTime(0.5);
    EXPECT_EQ(Start()->GetInt("coin", 0), 1);

    store->SetInt("coin", 2);
    // No time has passed since the change, so it is the shutdown that saves it and not the
    // interval.
    store->Shutdown();
    EXPECT_EQ(Start()->GetInt("coin", 0), 2);

    store->AutoSave(false, 0);
    store->SetInt("coin", 3);
    store->AdvanceRealTime(10);
    store->Shutdown();
    // With automatic saving off, neither ten seconds nor the shutdown writes the 3, so the disk
    // still holds the 2 from before.
    EXPECT_EQ(Start()->GetInt("coin", 0), 2);
}

}  // namespace
