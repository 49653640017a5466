/*
 * Builds small recordings as text, packs them with zlib and checks what the reader makes of them.
 * A case goes from text through Gzip and Write to ReadAll, which steps the reader to its end and
 * boils the outcome down to one string, either the counts of frames and checks or the error's
 * message. The fixture's header, frames and end are joined, cut and extended to make whole and
 * faulty files, so the line numbers and byte counts expected below depend on their exact text.
 */
#include "engine/platform/ReplayReader.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ReplayFile.h"

namespace {

using engine::ReplayFileError;
using engine::ReplayReader;

// Recordings written by hand into a directory of the test's own.
class ReplayReading : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer and not a
    // constant.
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "replay-reader-XXXXXX";
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Packs the text as one complete gzip member, which lets a case join two results or append
    // stray bytes. Adding 16 to the window bits makes zlib write a gzip wrapper; the 32 bytes over
    // compressBound leave room for it, so a single deflate call with Z_FINISH can take all the
    // input. The string is then cut to the bytes really written.
    static std::string Gzip(const std::string& text) {
        uLongf size = compressBound(static_cast<uLong>(text.size())) + 32;
        std::string packed(size, '\0');
        z_stream zip{};
        deflateInit2(&zip, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        zip.avail_in = static_cast<uInt>(text.size());
        zip.next_out = reinterpret_cast<Bytef*>(packed.data());
        zip.avail_out = static_cast<uInt>(packed.size());
        deflate(&zip, Z_FINISH);
        packed.resize(zip.total_out);
        deflateEnd(&zip);
        return packed;
    }

    // The counter gives every call a new name (r1.rpl, r2.rpl), and the temporary stream closes at
    // the end of its statement, so the bytes are on file before the path is returned.
    std::filesystem::path Write(const std::string& bytes) {
        const auto file = dir / ("r" + std::to_string(++written) + ".rpl");
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Reads the whole recording; the frames read, or what the error says.
    static std::string ReadAll(const std::filesystem::path& file) {
        try {
            ReplayReader reader(file);
            int frames = 0;
            int checks = 0;
            while (const auto step = reader.Next()) {
                ++frames;
                checks += step->check ? 1 : 0;
            }
            return std::to_string(frames) + " frames, " + std::to_string(checks) + " checks";
        } catch (const ReplayFileError& e) {
            const std::string what = e.what();
            return what.substr(what.find(": ") + 2);
        }
    }

    std::filesystem::path dir;
    int written = 0;
    const std::string header =
        R"({"replay":"gemisles","version":1,"scene":"s.json","seed":1,"progressFile":"p",)"
        R"("progress":null})"
        "\n";
    const std::string frames =
        "{\"dt\":0.5}\n{\"dt\":0.5,\"in\":{\"stick\":[1.0,0.0]}}\n"
        "{\"check\":2,\"t\":1.0,\"hash\":\"00000000000000ff\"}\n";
    const std::string end = "{\"end\":2}\n";
};

// Every fault is named with its line, as the replay reaches it; what is well-formed reads whole,
// whatever way it was packed.
TEST_F(ReplayReading, FaultsAreNamedWithTheirLineAndWholeFilesRead) {
    // Put into the header this makes a first line of 4099 bytes, yet the fault expected is the
    // nesting: the 4096 byte bound is that of a frame line.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    const std::string nested = "{\"dt\":0.5,\"in\":" + std::string(300000, '[') + "}\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string says;
    };
    // The huge numbers are chosen for what 32 bits would make of them: 4294967298 is 2^32 + 2 and
    // would pass as the right end of 2, and 4294967297 is 2^32 + 1 and would pass as a check of
    // frame 1. Cases that add a header member first cut the last two characters, the closing brace
    // and the newline.
    const std::vector<Case> cases = {
        {"whole", Gzip(header + frames + end), "2 frames, 1 checks"},
        {"plain text", header + frames + end, "2 frames, 1 checks"},
        {"two gzip members", Gzip(header + frames) + Gzip(end), "2 frames, 1 checks"},
        {"bytes after the gzip data", Gzip(header + frames + end) + "junk",
         "bytes follow the end of the compressed data (after 198 bytes unpacked)"},
        {"a zero after the gzip data", Gzip(header + frames + end) + std::string(1, '\0'),
         "bytes follow the end of the compressed data (after 198 bytes unpacked)"},
        {"a frame line nesting 300,000 arrays", Gzip(header + nested + end),
         "line 2: longer than 4096 bytes, a frame line is not as long"},
        {"a header nesting deeper than the data files",
         Gzip(header.substr(0, header.size() - 2) + ",\"x\":" + deep + "}\n" + frames + end),
         "line 1: $.x[0][0][0]"},
        {"a key twice in the header",
         Gzip(header.substr(0, header.size() - 2) + ",\"seed\":2}\n" + frames + end),
         "line 1: $.seed: the key appears twice in one object"},
        {"a key twice in a frame", Gzip(header + "{\"dt\":0.5,\"dt\":0.25}\n" + end),
         "line 2: $.dt: the key appears twice in one object"},
        {"an end past the int range", Gzip(header + frames + "{\"end\":4294967298}\n"),
         "line 5: the end must be a whole number of frames from 0 to 10000000, not 4294967298"},
        {"an end that is no whole number", Gzip(header + frames + "{\"end\":2.5}\n"),
         "line 5: the end must be a whole number of frames from 0 to 10000000, not 2.5"},
        {"a check past the int range",
         Gzip(header +
              "{\"dt\":0.5}\n{\"check\":4294967297,\"t\":1,\"hash\":\"00000000000000ff\"}"
              "\n" +
              end),
         "line 3: a check of frame 4294967297 after frame 1 (one check a frame, after it)"},
        {"an overlong progressFile",
         Gzip(R"({"replay":"gemisles","version":1,"scene":"s","seed":1,"progress":null,)"
              R"("progressFile":")" +
              std::string(300, 'p') + "\"}\n" + end),
         "line 1: progressFile is 300 bytes long, more than the 255 of a file name"},
        {"lines after the end", Gzip(header + frames + end + "{\"dt\":0.5}\n"),
         "line 6: more lines after the end line"},
        {"no end", Gzip(header + frames), "cut short after line 4 (2 frames and no end line)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only as much as `says` holds is compared, so a case may give just the start of a long
        // message.
        EXPECT_EQ(ReadAll(Write(c.bytes)).substr(0, c.says.size()), c.says);
    }
}

// A file that unpacks to far more than a line holds is refused once the line passes its bound,
// long before the rest is unpacked: memory follows the frames replayed, not the file.
TEST_F(ReplayReading, AnUnpackingBombIsRefusedAtItsFirstLongLine) {
    const std::string bomb = header + std::string(std::size_t{64} << 20, ' ');
    const auto file = Write(Gzip(bomb));
    // Shows that the file itself is small, under 1 MiB, so its size on disk gives no hint of what
    // it unpacks to.
    EXPECT_LT(std::filesystem::file_size(file), std::size_t{1} << 20);
    ReplayReader reader(file);
    try {
        reader.Next();
        FAIL() << "the bomb was read";
    } catch (const ReplayFileError& e) {
        EXPECT_NE(std::string(e.what()).find(": line 2: longer than 4096 bytes"), std::string::npos)
            << e.what();
    }
}

}  // namespace
