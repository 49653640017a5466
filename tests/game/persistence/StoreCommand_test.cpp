/*
 * Runs the built `gemisles store` program as a child process and checks its exit status, its
 * output and the file it leaves. Each test has a temporary directory in which the data directory
 * is a subdirectory, and state passes from one command to the next only through the store file
 * there. Status 0 means done, 1 that a key is unknown or a file is bad, and 2 that `set` refused
 * its arguments. Tests of bad or refused input also check that the file was left unchanged or
 * never made.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using storetest::ReadBytes;
using storetest::WriteBytes;

// `gemisles store ...` run on a data directory of its own.
class StoreCommand : public ::testing::Test {
protected:
    struct Result {
        // The exit status, or -1 if the program did not exit normally, as when a signal ended it.
        int status;
        std::string out;
        std::string err;
    };

    // The shell parses args, so a test may put a redirection in them, as `reset </dev/null` does.
    // The captured output goes beside the data directory rather than into it, and each call
    // overwrites the last one's, which is why both texts are copied into the Result.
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
    // Only the path is made here; the directory itself does not exist until a command or a test
    // creates it. The three members build on each other, so their order of declaration matters.
    std::filesystem::path dataDir = dir.Path() / "data";
    std::filesystem::path file = dataDir / "Lumra17.so";
};

TEST_F(StoreCommand, SetGetAndDumpGoThroughTheStore) {
    EXPECT_EQ(Store("set COIN int:250").status, 0);
    EXPECT_EQ(Store("set Sound bool:true").status, 0);
    // Another spelling of COIN reaches the same entry, so the dump below has one coin, still in
    // first place. A negative count is out of the key's range, hence --force.
    EXPECT_EQ(Store("set coin int:-7 --force").status, 0);
    EXPECT_EQ(Store("get Coin").out, "-7\n");
    EXPECT_EQ(Store("get SOUND").out, "true\n");

    const auto dump = nlohmann::json::parse(Store("dump").out);
    EXPECT_EQ(dump["banner"], StoreFormat::BANNER);
    EXPECT_EQ(dump["stamp"], 0);
    EXPECT_EQ(dump["entries"], nlohmann::json::parse(R"([
        {"key": "coin", "kind": "vint", "value": -7},
        {"key": "sound", "kind": "vbool", "value": true}])"));
}

// On a terminal the dump is a table of the keys as the game spells them; --json gives the JSON
// there too, as a pipe always gets it.
TEST_F(StoreCommand, DumpOnATerminalIsATable) {
    // Commands run by Store write to a file, which would get the JSON; script(1) runs the program
    // on a pseudo-terminal instead. Its -e passes on the program's exit status, and its own record
    // of the session goes to /dev/null.
    if (std::system("command -v script >/dev/null") != 0) {
        GTEST_SKIP() << "no script(1) to give the dump a terminal";
    }
    ASSERT_EQ(Store("set COIN int:12").status, 0);
    ASSERT_EQ(Store("set HintDone bool:true").status, 0);
    const auto onTerminal = [&](const std::string& args) {
        const auto out = dir.Path() / "terminal";
        const std::string command = "script -qec '" + std::string(GEM_GEMISLES_BINARY) +
                                    " store dump " + args + " --data-dir " + dataDir.string() +
                                    "' /dev/null >" + out.string();
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::string text = ReadBytes(out);
        // The terminal ends lines with a carriage return and a newline; without this the exact
        // comparison below would fail.
        std::erase(text, '\r');
        return text;
    };
    EXPECT_EQ(onTerminal(""), file.string() +
                                  " (stamp 0, 2 entries)\n"
                                  "key       kind   value\n"
                                  "COIN      int    12\n"
                                  "HintDone  bool   true\n");
    // The JSON keeps the lower-cased key of the file, where the table showed HintDone.
    EXPECT_EQ(nlohmann::json::parse(onTerminal("--json"))["entries"][1]["key"], "hintdone");
}

// A key the game saves but the file lacks reads as the game's default, the tuning's for those
// that come from the scene; any other key is unknown.
TEST_F(StoreCommand, GetOfAKeyNotSavedTellsTheDefaultOrThatItIsUnknown) {
    struct Case {
        const char* key;
        int status;
        const char* out;
        const char* err;
    };
    const std::vector<Case> cases = {
        {"xp", 0, "0\n", "gemisles store get: xp: not saved yet; the game reads its default\n"},
        {"Lvl", 0, "1\n", "gemisles store get: Lvl: not saved yet; the game reads its default\n"},
        {"JOYSTICK", 0, "true\n",
         "gemisles store get: JOYSTICK: not saved yet; the game reads its default\n"},
        {"BridgeTwoRem", 0, "400\n",
         "gemisles store get: BridgeTwoRem: not saved yet; the game reads its default\n"},
        {"hintdone", 0, "false\n",
         "gemisles store get: hintdone: not saved yet; the game reads its default\n"},
        {"coins", 1, "", "gemisles store get: coins: unknown: the game saves no such key"},
    };
    // The defaults must not depend on whether a file exists: the second round has one, but it
    // holds only COIN, which none of the cases asks for.
    for (const bool withFile : {false, true}) {
        if (withFile) {
            ASSERT_EQ(Store("set COIN int:250").status, 0);
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (withFile ? " with a file" : " without a file"));
            const auto result = Store(std::string("get ") + c.key);
            EXPECT_EQ(result.status, c.status);
            // The note about the default goes to stderr, so stdout holds the bare value and a
            // script can use it as it is.
            EXPECT_EQ(result.out, c.out);
            // Compares only the beginning, so the message for an unknown key may go on after the
            // expected text.
            EXPECT_EQ(result.err.substr(0, std::strlen(c.err)), c.err);
        }
    }
}

TEST_F(StoreCommand, ResetMovesTheProgressAsideAndStartsAgain) {
    ASSERT_EQ(Store("set COIN int:250").status, 0);
    const auto saved = ReadBytes(file);
    // With /dev/null as its input the command can't wait for an answer typed at a terminal.
    const auto reset = Store("reset </dev/null");
    EXPECT_EQ(reset.status, 0);
    const auto aside = dataDir / "Lumra17.so.aside-1";
    EXPECT_EQ(reset.out, "gemisles store reset: moved the saved progress aside as " +
                             aside.string() + "; the game starts again from the defaults\n");
    // The old file is kept byte for byte under the new name, so the progress can still be
    // recovered from it.
    EXPECT_EQ(ReadBytes(aside), saved);
    // COIN was 250 before; 0 is the default, so nothing of the old file is read any more.
    EXPECT_EQ(Store("get coin").out, "0\n");
    EXPECT_EQ(Store("dump").status, 0);
}

TEST_F(StoreCommand, SetRefusesValuesItCannotStore) {
    // In turn: no digits, one more than the largest 32-bit int (2147483647), text after the
    // number, a word other than true or false, no kind at all, and a kind in capitals, which is
    // refused although keys match in any case.
    for (const char* value : {"int:", "int:2147483648", "int:1x", "bool:yes", "7", "INT:1"}) {
        SCOPED_TRACE(value);
        const auto result = Store(std::string("set coin ") + value);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("is not int:N"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// What the game would never read, or could not hold, is refused with what it takes, and saved
// only with --force.
TEST_F(StoreCommand, SetRefusesWhatTheGameCannotHoldUnlessForced) {
    struct Case {
        const char* args;
        const char* says;
    };
    // The ranges are probed one step outside: -1 and 1001 for 0 to 1000, 151 for 0 to 150, 32 for
    // 0 to 31. Keys are typed in various cases, but the messages spell them as the game does.
    const std::vector<Case> cases = {
        {"COINS int:5", "the game saves no key COINS; did you mean COIN?"},
        {"Lap int:-1", "LAP holds a whole number from 0 to 1000, not -1"},
        {"Lap int:1001", "LAP holds a whole number from 0 to 1000, not 1001"},
        {"lvl int:0", "Lvl holds a whole number from 1 to 2147483647, not 0"},
        {"BridgeOneRem int:151", "BridgeOneRem holds a whole number from 0 to 150, not 151"},
        {"guidedone int:32", "GuideDone holds a whole number from 0 to 31, not 32"},
        {"coin bool:true", "COIN holds a whole number (int:N), not true or false"},
        {"sound int:1", "Sound holds true or false (bool:true, bool:false), not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto result = Store(std::string("set ") + c.args);
        EXPECT_EQ(result.status, 2);
        // Position 0 means that the message begins with this text; more may follow it.
        EXPECT_EQ(result.err.find(std::string("gemisles store set: ") + c.says), 0u) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    // The limits themselves belong to the ranges: 150, 1 and 31 are accepted without --force.
    for (const char* allowed :
         {"BridgeOneRem int:150", "Lvl int:1", "HintDone bool:true", "GuideDone int:31"}) {
        EXPECT_EQ(Store(std::string("set ") + allowed).status, 0) << allowed;
    }
    EXPECT_EQ(Store("set COINS int:5 --force").status, 0);
    EXPECT_EQ(Store("set coin int:-50 --force").status, 0);
    // A forced key the game doesn't know is read back from the file, whereas `get` fails for such
    // a key when it isn't saved.
    EXPECT_EQ(Store("get COINS").out, "5\n");
    EXPECT_EQ(Store("get coin").out, "-50\n");
}

TEST_F(StoreCommand, CheckAndDumpReportBadFilesWithoutTouchingThem) {
    std::filesystem::create_directories(dataDir);
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // Three depths of damage: no bytes at all, valid gzip around content that is no record, and a
    // readable record with a key listed twice. Keys count from 0, so "key 1" is the second "a".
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
        // `check` is given the file by path, while `dump` finds the same file through the data
        // directory.
        const auto check = Store("check " + file.string());
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.out.find(bad.reason), std::string::npos) << check.out;
        const auto dump = Store("dump");
        EXPECT_EQ(dump.status, 1);
        // `check` gives its verdict on stdout, but `dump` puts the reason on stderr and prints
        // nothing else, so a reader of its JSON never gets half a document.
        EXPECT_EQ(dump.out, "");
        EXPECT_NE(dump.err.find(bad.reason), std::string::npos) << dump.err;
        EXPECT_EQ(ReadBytes(file), bad.bytes);
    }
    // A missing file is a normal first start, not damage, so `check` succeeds, unlike with the
    // empty file above.
    std::filesystem::remove(file);
    const auto none = Store("check");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "gemisles store check: there is no saved progress in " + dataDir.string() +
                            " yet (no Lumra17.so): nothing to check; the game starts from the "
                            "defaults\n");
    WriteBytes(file, storetest::Gzip(storetest::WithBanner(storetest::CoinAndSoundRecord())));
    const auto check = Store("check");
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "gemisles store check: " + file.string() + ": ok, 2 entries\n");
}

}  // namespace
