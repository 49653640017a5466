/*
 * Checks that a recorded game session can be played back to the same state, and that a recording
 * which differs or is damaged is refused with a precise message. The fixture records one headless
 * session before each test; the tests then replay it as it is, or unpack its lines, change some,
 * pack them again and replay the result. The game runs as a separate process, so the tests judge
 * it by exit status, printed text and the files it leaves. Status 0 stands for a match, 3 for a
 * state that differs and 1 for a file that cannot be used.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/apps/gemisles/GemislesProcess.h"

namespace {

// A scripted session recorded by `gemisles sim --record`, from saved coins: the miner walks into
// the upgrade shop, which opens by itself, buys the next magnet step and closes it.
class Replays : public GemislesProcess {
protected:
    // The base SetUp() comes first because `dir` is empty until then. The coins have to be stored
    // before the session is recorded, in the same data directory, or the scripted purchase would
    // have nothing to pay with.
    void SetUp() override {
        GemislesProcess::SetUp();
        data = dir / "data";
        recording = dir / "shop.rpl";
        // The unnamed stream is closed at the end of this statement, so the script is fully on
        // disk before the game reads it.
        std::ofstream(dir / "script.json") << R"([
            {"at": 0.1, "stick": [-1, 0]}, {"at": 1.4, "stick": [0, 0]},
            {"at": 2.0, "press": "Shop UI/Panel/Magnet/Buy"},
            {"at": 2.6, "press": "Shop UI/Panel/Close"}])";
        ASSERT_EQ(Gemisles("store set COIN int:100 --data-dir " + data.string()).status, 0);
        const auto result =
            Gemisles(sim + " --seconds 3.5 --state --script " + (dir / "script.json").string() +
                     " --record " + recording.string() + " --data-dir " + data.string());
        ASSERT_EQ(result.status, 0) << result.err;
        simState = nlohmann::json::parse(result.out);
    }

    // gzgets() keeps the newline at the end of each line, so Pack() can write the lines back
    // without adding any. A line of 65536 characters or more would come out as several entries.
    static std::vector<std::string> Unpack(const std::filesystem::path& file) {
        gzFile in = gzopen(file.c_str(), "rb");
        std::vector<std::string> lines;
        char buffer[1 << 16];
        while (gzgets(in, buffer, sizeof buffer) != nullptr) {
            lines.emplace_back(buffer);
        }
        gzclose(in);
        return lines;
    }

    static void Pack(const std::filesystem::path& file, const std::vector<std::string>& lines) {
        gzFile out = gzopen(file.c_str(), "wb");
        for (const auto& line : lines) {
            gzputs(out, line.c_str());
        }
        gzclose(out);
    }

    // Takes a copy, so the caller's state keeps its `file` entry. The path tells where a run kept
    // its store, not how the game went, and is dropped from both sides of a comparison.
    static nlohmann::json WithoutStorePath(nlohmann::json state) {
        state["store"].erase("file");
        return state;
    }

    std::filesystem::path data;
    std::filesystem::path recording;
    nlohmann::json simState;
};

TEST_F(Replays, ARecordedSessionReplaysToTheSameEndStateLeavingTheSavedProgressAlone) {
    ASSERT_EQ(simState["upgrades"]["MagnetRadius"]["bought"], 1) << "the session buys nothing";
    // Read before the replay and again after it: the two must be equal byte for byte.
    const std::string saved = Read(data / "Lumra17.so");
    const auto result = Gemisles("replay --state " + recording.string());
    ASSERT_EQ(result.status, 0) << result.err;
    // The output is one summary line followed by the state as JSON. The text from `summaryEnd` on
    // starts with the newline itself, which the JSON parser skips as white space.
    const std::size_t summaryEnd = result.out.find('\n');
    EXPECT_EQ(result.out.substr(0, summaryEnd), "gemisles replay: " + recording.string() +
                                                    ": 210 frames (3.5 s), all 4 checks match");
    // Bought with the recorded coins: a replay from empty progress could not buy.
    EXPECT_EQ(WithoutStorePath(nlohmann::json::parse(result.out.substr(summaryEnd))),
              WithoutStorePath(simState));
    EXPECT_EQ(Read(data / "Lumra17.so"), saved);
}

// Each case edits one input in the unpacked recording and works out, from the lines themselves,
// which check should be the first to notice. The stop comes at 1.4 s, about frame 84 at 60 frames
// a second, so the check at frame 60 still matches there; the walk starts at 0.1 s, before any
// check.
TEST_F(Replays, AChangedInputIsReportedAtTheFirstCheckAfterIt) {
    struct Case {
        const char* find;
        const char* replaceWith;
        const char* lastMatch;
    };
    // The walk turned round before the first check; the stop undone between two checks.
    const std::vector<Case> cases = {
        {R"("stick":[-1.0,0.0])", R"("stick":[1.0,0.0])", "the first check of the recording"},
        {R"("stick":[0.0,0.0])", R"("stick":[0.0,1.0])", "it last matched at frame 60"},
    };
    const std::vector<std::string> lines = Unpack(recording);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.find);
        std::vector<std::string> tampered = lines;
        // Counts the frame lines up to and including the current one, so frames are numbered from
        // 1. `changedAt` and `firstCheckAfter` use 0 for "not yet", which no counted frame can be.
        int frames = 0;
        int changedAt = 0;
        int firstCheckAfter = 0;
        for (auto& line : tampered) {
            frames += line.starts_with("{\"dt\"") ? 1 : 0;
            // Only the first occurrence is changed; a second edit could blur which input the
            // report answers to.
            if (const auto at = line.find(c.find); changedAt == 0 && at != std::string::npos) {
                line.replace(at, std::string(c.find).size(), c.replaceWith);
                changedAt = frames;
            }
            if (changedAt != 0 && firstCheckAfter == 0 && line.starts_with("{\"check\"")) {
                firstCheckAfter = frames;
            }
        }
        // Without a check after the change there would be nothing to notice it, and the frame
        // expected below would be meaningless.
        ASSERT_NE(firstCheckAfter, 0);
        Pack(dir / "tampered.rpl", tampered);
        const auto result = Gemisles("replay " + (dir / "tampered.rpl").string());
        EXPECT_EQ(result.status, 3);
        EXPECT_NE(result.err.find("the state differs at frame " + std::to_string(firstCheckAfter) +
                                  " (second "),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(c.lastMatch), std::string::npos) << result.err;
    }
}

// Builds each damaged file from the good recording with a single fault, so that the message can be
// tied to that fault. Some are damaged in the compressed bytes, the others in lines that are then
// packed properly.
TEST_F(Replays, AFileThatIsNoWholeRecordingIsNamedWithWhereAndExitsOne) {
    std::vector<std::string> lines = Unpack(recording);
    const std::string packed = Read(recording);
    std::ofstream(dir / "cut.rpl", std::ios::binary) << packed.substr(0, packed.size() / 2);
    std::ofstream(dir / "text.rpl") << "just some notes\n";
    // The last line is missing but the compression is whole, so the loss can only be noticed from
    // the lines, unlike in cut.rpl.
    std::vector<std::string> noEnd(lines.begin(), lines.end() - 1);
    Pack(dir / "no-end.rpl", noEnd);
    std::vector<std::string> newer = lines;
    // 11 is the length of the text "version":1 with its quotes.
    newer[0].replace(newer[0].find("\"version\":1"), 11, "\"version\":2");
    Pack(dir / "newer.rpl", newer);
    std::vector<std::string> badStep = lines;
    badStep[3] = "{\"dt\":-1}\n";
    Pack(dir / "bad-step.rpl", badStep);
    std::vector<std::string> twice = lines;
    const auto check = std::find_if(twice.begin(), twice.end(), [](const auto& line) {
        return line.starts_with("{\"check\"");
    });
    const auto checkLine = std::to_string(check - twice.begin() + 2);
    twice.insert(check, *check);
    Pack(dir / "twice.rpl", twice);
    std::ofstream(dir / "trailing.rpl", std::ios::binary) << packed << "\n";
    std::vector<std::string> twiceKeyed = lines;
    twiceKeyed[2] = "{\"dt\":0.1,\"in\":{\"stick\":[1,0],\"stick\":[0,1]}}\n";
    Pack(dir / "twice-keyed.rpl", twiceKeyed);
    struct Case {
        const char* file;
        // A std::string, since one of the messages is put together at run time from `checkLine`.
        std::string says;
    };
    const std::vector<Case> cases = {
        {"cut.rpl", ": the compressed data is damaged or cut short"},
        {"trailing.rpl", ": bytes follow the end of the compressed data"},
        {"twice-keyed.rpl", ": line 3: $.in.stick: the key appears twice in one object"},
        {"text.rpl", ": not a recording (its first line is no header)"},
        {"no-end.rpl", ": cut short after line"},
        {"newer.rpl", ": line 1: version 2 cannot be read (this game reads version 1)"},
        {"bad-step.rpl", ": line 4: dt must be a positive number of seconds"},
        {"twice.rpl", ": line " + checkLine + ": a check of frame 60 after frame 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto file = (dir / c.file).string();
        const auto result = Gemisles("replay " + file);
        EXPECT_EQ(result.status, 1);
        // Found at position 0, the text must open the error output. What follows it is left open,
        // such as the line number after "cut short after line".
        EXPECT_EQ(result.err.find("gemisles replay: " + file + c.says), 0u) << result.err;
    }
}

// A recording with no check of the state leaves nothing to compare: not a match.
TEST_F(Replays, ARecordingWithNothingToCheckIsNoMatch) {
    const auto empty = (dir / "empty.rpl").string();
    ASSERT_EQ(
        Gemisles(sim + " --frames 0 --record " + empty + " --data-dir " + data.string()).status, 0);
    const auto result = Gemisles("replay " + empty);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "gemisles replay: " + empty +
                              ": 0 frames and no check of the state: nothing to check the replay "
                              "against\n");
}

// The software GL driver leaves allocations behind as it unloads, outside the game's code: the
// sanitizer build's leak check is off for the windows' processes, on for the headless replay.
class WithoutLeakCheck {
public:
    // The child process inherits the environment, so the setting reaches games started during this
    // object's life. The old value is copied before setenv(), which may invalidate the pointer
    // from getenv(), and the new option goes last so that it overrides an earlier one.
    WithoutLeakCheck() {
        const char* options = std::getenv("ASAN_OPTIONS");
        before_ = options != nullptr ? options : "";
        ::setenv("ASAN_OPTIONS", (before_ + ":detect_leaks=0").c_str(), 1);
    }
    ~WithoutLeakCheck() { ::setenv("ASAN_OPTIONS", before_.c_str(), 1); }
    // A copy would put the old value back a second time, at a moment of its own.
    WithoutLeakCheck(const WithoutLeakCheck&) = delete;
    WithoutLeakCheck& operator=(const WithoutLeakCheck&) = delete;

private:
    std::string before_;
};

// The window steps by the measured frame time, and lays out the UI for its size: recorded, both
// make the same game headless and in a window again.
TEST_F(Replays, AWindowSessionReplaysHeadlessAndInAWindow) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto window = (dir / "window.rpl").string();
    // Optional, so that the leak check can return for the headless replay in the middle and be
    // turned off again for the second window. Built in place because the class cannot be copied.
    std::optional<WithoutLeakCheck> quiet(std::in_place);
    const auto played = Gemisles("play --mute --frames 75 --width 270 --height 585 --record " +
                                 window + " --data-dir " + data.string());
    // Only a failure that mentions GL skips the test; any other goes on to the assertion and fails
    // it.
    if (played.status != 0 && played.err.find("GL") != std::string::npos) {
        GTEST_SKIP() << "no window can be opened here: " << played.err;
    }
    ASSERT_EQ(played.status, 0) << played.err;
    quiet.reset();
    const auto replayed = Gemisles("replay " + window);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    // The frame count is fixed but the seconds after it are not, since a window's frame times are
    // measured.
    EXPECT_NE(replayed.out.find(": 75 frames ("), std::string::npos) << replayed.out;
    quiet.emplace();
    const auto shown = Gemisles("play --mute --replay " + window + " --screenshot " +
                                (dir / "replay.png").string() + " --frames 75");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("gemisles play: replayed 75 frames, all"), std::string::npos)
        << shown.out;
}

// A headless run lays the UI out for the size it states, and its recording holds it: a window
// replay is that size, not the window's default.
TEST_F(Replays, AHeadlessRecordingIsShownAtTheHeadlessSize) {
    const std::vector<std::string> lines = Unpack(recording);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_NE(lines[1].find(R"("screen":[540.0,960.0])"), std::string::npos) << lines[1];
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WithoutLeakCheck quiet;
    const auto shot = dir / "shop.png";
    // 60 frames are fewer than the 210 recorded, so the run has to report that it stopped early.
    const auto shown = Gemisles("play --mute --replay " + recording.string() + " --screenshot " +
                                shot.string() + " --frames 60");
    if (shown.status != 0 && shown.err.find("GL") != std::string::npos) {
        GTEST_SKIP() << "no window can be opened here: " << shown.err;
    }
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("stopped before the recording's end"), std::string::npos) << shown.out;
    const std::string png = Read(shot);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes
    // each. The width is therefore at byte 16 and the height at 20, both ending by byte 24.
    ASSERT_GT(png.size(), 24u);
    // Joins four bytes, highest first: 540 is stored as 0, 0, 2, 28, and 2 * 256 + 28 = 540. The
    // casts matter where char is signed: the last byte of 960 is 192, which would otherwise turn
    // negative and spoil the result.
    const auto be32 = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 540u);
    EXPECT_EQ(be32(20), 960u);
}

}  // namespace
