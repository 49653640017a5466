/*
 * Breaks one file operation of a save at a time and checks what the caller, the log and the disk
 * then show. Each fault case saves a good file, arms the fault in the file system the store writes
 * through, saves again, and reads the disk through a second store, since the first would answer
 * from memory. The same faults run with saves made in the frame and on the writer's thread. Two
 * separate tests cover the directory's flush and a missing directory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "game/persistence/PreferenceStore.h"
#include "tests/game/persistence/FaultyFileSystem.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using Op = FaultyFileSystem::Op;

struct SaveFault {
    const char* name;
    FaultyFileSystem::Fault fault;
    // Start of the log's second line; the test appends the temporary file's path.
    const char* message;
    // Step named in the log's fourth line, finer than the message: write, flush and close failures
    // all share WRITE.
    const char* where;
};

// GoogleTest finds this by argument type and prints a failing case with it, as in "FsyncOnce
// (errno 5, once)" where EIO is 5, instead of the struct's raw bytes.
[[maybe_unused]] void PrintTo(const SaveFault& c, std::ostream* os) {
    *os << c.name << " (errno " << c.fault.error << (c.fault.persistent ? ", every time" : ", once")
        << ")";
}

using Mode = StoreWriter::Mode;

class SaveFaultsTest : public ::testing::TestWithParam<std::tuple<SaveFault, Mode>> {
protected:
    // Failures are provoked here, so they stay off the console; the destructor turns it on again
    // even when an ASSERT leaves the test early.
    SaveFaultsTest() { engine::Log::SetConsoleEnabled(false); }
    ~SaveFaultsTest() override { engine::Log::SetConsoleEnabled(true); }

    // A save and what it tells: at once in the frame, else once the writer's thread is done.
    static bool Saved(PreferenceStore& store) {
        const bool told = store.Save();
        return std::get<1>(GetParam()) == Mode::InFrame ? told : store.Flush();
    }

    storetest::TempDir dir;
    // The store works through this very object, so a fault injected after the store was made still
    // reaches it.
    FaultyFileSystem files;
    engine::LogCapture log;
};

// A save that fails leaves the previous file intact and loadable, the map in memory as it was,
// no temporary file, and logs why; the next save that can write, writes. Failures are counted,
// the first one kept, for the end of a run.
TEST_P(SaveFaultsTest, PreviousFileSurvivesAndTheNextSaveWrites) {
    const auto& param = std::get<0>(GetParam());
    PreferenceStore store(dir.Path(), files, std::get<1>(GetParam()));
    store.SetInt("coin", 1);
    ASSERT_TRUE(Saved(store));
    const auto before = storetest::ReadBytes(dir.StoreFile());

    store.SetInt("coin", 2);
    files.Inject(param.fault);
    // Drops the lines of the good save, so that the indexes below count from the first failure.
    log.Clear();
    EXPECT_FALSE(Saved(store));
    // A lasting fault has to fail a second save too, and must be lifted before the last save can
    // succeed; a single one is already spent.
    if (param.fault.persistent) {
        EXPECT_FALSE(Saved(store));
        files.Clear();
    }
    EXPECT_EQ(store.FailedSaves(), param.fault.persistent ? 2 : 1);
    EXPECT_EQ(store.FirstSaveFailure(), log.Lines()[1] + ": " + std::strerror(param.fault.error));

    EXPECT_EQ(storetest::ReadBytes(dir.StoreFile()), before);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Lumra17.so.tmp-1"));
    EXPECT_EQ(PreferenceStore(dir.Path(), files).GetInt("coin", 0), 1);
    EXPECT_EQ(store.GetInt("coin", 0), 2);
    // Four lines for each failed save: 4 after one failure, 8 after the two of a lasting fault.
    ASSERT_EQ(log.Lines().size(), param.fault.persistent ? 8u : 4u);
    EXPECT_EQ(log.Lines()[0],
              "An error occured whilst serializing the file " + dir.StoreFile().string());
    EXPECT_EQ(log.Lines()[1], param.message + (" " + (dir.Path() / "Lumra17.so.tmp-1").string()) +
                                  (param.fault.op == Op::Rename ? " over the file" : ""));
    EXPECT_EQ(log.Lines()[2], std::strerror(param.fault.error));
    EXPECT_EQ(log.Lines()[3], std::string("at save: ") + param.where);

    ASSERT_TRUE(Saved(store));
    EXPECT_EQ(PreferenceStore(dir.Path(), files).GetInt("coin", 0), 2);
}

constexpr const char* CREATE = "could not create the temporary file";
constexpr const char* WRITE = "could not write the temporary file";
constexpr const char* RENAME = "could not rename";

// Nine faults in two modes make 18 cases.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultsTest,
    ::testing::Combine(
        ::testing::Values(
            SaveFault{"OpenOnce", {Op::Open, EACCES}, CREATE, "open"},
            SaveFault{"OpenAlways", {Op::Open, EROFS, true}, CREATE, "open"},
            SaveFault{"WriteOnce", {Op::Write, EIO}, WRITE, "write"},
            SaveFault{"FullDisk", {Op::Write, ENOSPC, true, 60}, WRITE, "write"},
            SaveFault{"FsyncOnce", {Op::Sync, EIO}, WRITE, "flush the temporary file"},
            SaveFault{"FsyncAlways", {Op::Sync, EIO, true}, WRITE, "flush the temporary file"},
            SaveFault{"CloseOnce", {Op::Close, EIO}, WRITE, "close"},
            SaveFault{"RenameOnce", {Op::Rename, EXDEV}, RENAME, "rename"},
            SaveFault{"RenameAlways", {Op::Rename, EACCES, true}, RENAME, "rename"}),
        ::testing::Values(Mode::InFrame, Mode::Thread)),
    [](const auto& info) {
        // GoogleTest needs distinct names, so the mode tells the two runs of a fault apart:
        // OpenOnceThread, OpenOnceInFrame.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Mode::Thread ? "Thread" : "InFrame");
    });

// The directory is flushed once the new file is in place, so Save answers false while a second
// store already reads 5: a false answer does not prove that the old file is still there.
TEST(SaveFaults, AFailedDirectoryFlushIsReportedThoughTheFileWasReplaced) {
    engine::Log::SetConsoleEnabled(false);
    storetest::TempDir dir;
    FaultyFileSystem files;
    PreferenceStore store(dir.Path(), files);
    store.SetInt("coin", 5);
    files.Inject({Op::SyncDirectory, EIO});
    engine::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("could not be flushed to the disk"));
    EXPECT_EQ(PreferenceStore(dir.Path(), files).GetInt("coin", 0), 5);
    engine::Log::SetConsoleEnabled(true);
}

TEST(SaveFaults, AMissingDataDirectoryIsCreatedByTheFirstSave) {
    storetest::TempDir dir;
    FaultyFileSystem files;
    PreferenceStore store(dir.Path() / "a" / "b", files);
    // No Save is called: the first lookup alone makes both missing directory levels and the file.
    EXPECT_FALSE(store.HasKey("coin"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "a" / "b" / "Lumra17.so"));
}

}  // namespace
