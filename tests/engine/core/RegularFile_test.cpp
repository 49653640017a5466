/*
 * Tests reading a whole file under a size limit, and the refusal of what is not a regular file.
 * The fixture builds the files, folder, FIFO and link in a fresh temporary directory and removes
 * it afterwards.
 */
#include "engine/core/RegularFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    RegularFileTest() {
        std::string pattern = std::filesystem::temp_directory_path() / "gemisles-file-XXXXXX";
        // mkdtemp replaces the XXXXXX inside the buffer it is given, so the pattern must be a
        // writable string.
        dir = ::mkdtemp(pattern.data());
        // The temporary stream closes at the end of this statement, so the ten bytes are in the
        // file before a test reads it.
        std::ofstream(dir / "ten") << "0123456789";
        std::filesystem::create_directory(dir / "folder");
        ::mkfifo((dir / "fifo").c_str(), 0644);
        std::filesystem::create_symlink(dir / "ten", dir / "link");
    }
    ~RegularFileTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(RegularFileTest, ReadsRegularFilesAndLinksToThem) {
    // The limit is inclusive: ten bytes pass at 10 and are refused at 9.
    EXPECT_EQ(engine::ReadRegularFile(dir / "ten", 10, "scene file"), "0123456789");
    EXPECT_EQ(engine::ReadRegularFile(dir / "link", 10, "scene file"), "0123456789");
}

// Each refusal comes at once (a FIFO without a writer never blocks, a device is never read) with
// the file's path and the reason.
TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileOrTooLarge) {
    struct Case {
        std::filesystem::path path;
        std::size_t limit;
        // Empty when the read should succeed; otherwise both the value and the category must
        // match.
        std::error_code code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {dir / "missing", 10, std::make_error_code(std::errc::no_such_file_or_directory),
         "the scene file cannot be read: No such file or directory"},
        {dir / "folder", 10, engine::FileRefusal::Directory, "a directory, not a regular file"},
        {dir / "fifo", 10, engine::FileRefusal::Fifo, "a FIFO, not a regular file"},
        {"/dev/zero", 10, engine::FileRefusal::Device, "a device, not a regular file"},
        {dir / "ten", 9, engine::FileRefusal::TooLarge,
         "larger than 9 bytes, the most a scene file may hold"},
        {dir / "link", 2 << 20, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            engine::ReadRegularFile(c.path, c.limit, "scene file");
            EXPECT_FALSE(c.code) << "read";
        } catch (const engine::FileReadError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(std::string(e.what()), c.path.string() + ": " + c.message);
        }
    }
}

}  // namespace
