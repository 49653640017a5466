/*
 * Points TMPDIR at a directory of its own, fills it with leftovers in different states and starts
 * one scratch directory there. Its constructor does the clearing and makes itself the data
 * directory, and its destructor removes it, so the checks on the leftovers run while it lives and
 * the last one after its block. The old TMPDIR is put back at the end.
 */
#include "engine/platform/ScratchDataDirectory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/ReplayFile.h"

namespace {

namespace fs = std::filesystem;

// The directory a replay left when it was killed goes when the next replay starts; one another
// replay holds, or has only just made, stays.
TEST(ScratchDataDirectory, TheDirectoryOfAKilledReplayGoesAtTheNextReplay) {
    std::string pattern = fs::temp_directory_path() / "scratch-test-XXXXXX";
    const fs::path temp = ::mkdtemp(pattern.data());
    const char* before = std::getenv("TMPDIR");
    // Copied because the setenv below may invalidate the pointer getenv returned; `before` is
    // later only tested for null.
    const std::string previous = before != nullptr ? before : "";
    ::setenv("TMPDIR", temp.c_str(), 1);
    const auto made = [&](const char* name, bool withProgress) {
        const fs::path dir = temp / (std::string(engine::ScratchDataDirectory::PREFIX) + name);
        fs::create_directory(dir);
        if (withProgress) {
            std::ofstream(dir / "Lumra17.so") << "progress";
        }
        return dir;
    };
    const fs::path killed = made("killed", true);
    const fs::path killedEmpty = made("empty1", false);
    // Set back an hour, as an empty directory with a fresh stamp counts as just made and is kept.
    fs::last_write_time(killedEmpty, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const fs::path justMade = made("empty2", false);
    const fs::path held = made("held", true);
    // The lock lasts as long as this descriptor is open, so it is closed only after the scratch
    // directory has come and gone.
    const int lock = ::open(held.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    // Lacks the prefix, so it must be left alone though nobody holds it.
    const fs::path other = temp / "someone-elses";
    fs::create_directory(other);

    engine::ReplayHeader header;
    header.progressFile = "Lumra17.so";
    header.progress = "recorded";
    // Declared outside the block so that the path can still be checked once the scratch directory
    // is destroyed.
    fs::path own;
    {
        engine::ScratchDataDirectory scratch(header);
        own = scratch.path();
        EXPECT_EQ(engine::DataDirectory::Get(), own);
        EXPECT_TRUE(fs::exists(own / "Lumra17.so"));
        EXPECT_FALSE(fs::exists(killed));
        EXPECT_FALSE(fs::exists(killedEmpty));
        EXPECT_TRUE(fs::exists(justMade));
        EXPECT_TRUE(fs::exists(held));
        EXPECT_TRUE(fs::exists(other));
    }
    EXPECT_FALSE(fs::exists(own));
    ::close(lock);
    if (before != nullptr) {
        ::setenv("TMPDIR", previous.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    fs::remove_all(temp);
}

}  // namespace
