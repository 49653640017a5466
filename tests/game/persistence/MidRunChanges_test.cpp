#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectoryLock.h"
#include "game/persistence/PosixStoreFileSystem.h"
#include "game/persistence/PreferenceStore.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using Mode = StoreWriter::Mode;

// What happens to the data directory while a game runs, with the store writing on its thread.
class MidRunChanges : public ::testing::Test {
protected:
    MidRunChanges() { engine::Log::SetConsoleEnabled(false); }
    ~MidRunChanges() override { engine::Log::SetConsoleEnabled(true); }

    storetest::TempDir dir;
    std::filesystem::path data = dir.Path() / "data";
    PosixStoreFileSystem files;
};

// The store file replaced by a folder: the saves from then on fail, are counted, and the run
// is told that its progress is not on the disk; the folder is left alone.
TEST_F(MidRunChanges, AStoreReplacedByAFolderFailsEverySaveAfterIt) {
    PreferenceStore store(data, files, Mode::Thread);
    store.SetInt("coin", 1);
    store.Save();
    ASSERT_TRUE(store.Flush());
    std::filesystem::remove(data / "Lumra17.so");
    std::filesystem::create_directory(data / "Lumra17.so");
    store.SetInt("coin", 2);
    store.Save();
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.FailedSaves(), 1);
    EXPECT_NE(store.FirstSaveFailure().find("could not rename"), std::string::npos)
        << store.FirstSaveFailure();
    EXPECT_TRUE(std::filesystem::is_directory(data / "Lumra17.so"));
}

// The data directory removed while the game holds it, lock file and all: the next save makes it
// again and the game takes its lock there again, so another process is refused as before.
TEST_F(MidRunChanges, ADataDirectoryRemovedGetsItsLockBackWhenASaveMakesItAgain) {
    engine::DataDirectoryLock lock(data, std::chrono::milliseconds(0));
    PreferenceStore store(data, files, Mode::Thread);
    store.KeepLock(lock);
    store.SetInt("coin", 1);
    store.Save();
    ASSERT_TRUE(store.Flush());
    std::filesystem::remove_all(data);

    store.SetInt("coin", 2);
    store.Save();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(data, files).GetInt("coin", 0), 2);
    ASSERT_TRUE(std::filesystem::exists(data / engine::DataDirectoryLock::FILE_NAME));
    EXPECT_THROW((engine::DataDirectoryLock{data, std::chrono::milliseconds(0)}),
                 engine::DataDirectoryBusy);
}

}  // namespace
