#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/gemisles/GemislesProcess.h"

namespace {

class CommandLine : public GemislesProcess {};

TEST_F(CommandLine, UnknownCommandsAndFlagsNameTheNearestAndExitTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"plya", "gemisles: unknown command 'plya'; did you mean 'play'?"},
        {"store dmp", "gemisles store: unknown command 'dmp'; did you mean 'dump'?"},
        {"scene chekc x.json", "gemisles scene: unknown command 'chekc'; did you mean 'check'?"},
        {"play --frmes 3", "gemisles play: unknown flag '--frmes'; did you mean '--frames'?"},
        {"sim --sed=4 --frames 1", "gemisles sim: unknown flag '--sed'; did you mean '--seed'?"},
        {"store get --data-dri d coin", "unknown flag '--data-dri'; did you mean '--data-dir'?"},
        {"replay --stat r.rpl", "gemisles replay: unknown flag '--stat'; did you mean '--state'?"},
        // Too far from every name for a slip: no guess.
        {"sounds --volume 3", "gemisles sounds: unknown flag '--volume'\n"},
        {"mine", "gemisles: unknown command 'mine'\n"},
        {"play extra", "gemisles play: unexpected argument 'extra'"},
        {"",
         "gemisles: a command is required: play, sim, replay, bot, balance, scene, store, sounds"},
        // A group's word where its command belongs is that command, whatever follows it.
        {"simm --frames 1", "gemisles: unknown command 'simm'; did you mean 'sim'?"},
        {"store dupm --data-dir d", "gemisles store: unknown command 'dupm'; did you mean 'dump'?"},
        {"-V", "gemisles: unknown flag '-V'; did you mean '--version'?"},
        {"help plya", "gemisles help: unknown command 'plya'; did you mean 'play'?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto result = Gemisles(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

TEST_F(CommandLine, BadValuesExitTwoNamingTheirFlag) {
    struct Case {
        std::string args;
        const char* flag;
    };
    const std::vector<Case> cases = {
        {"play --width 3", "--width"},
        {"play --scene missing.json", "--scene"},
        {"play --replay missing.rpl", "--replay"},
        {"play --replay " + std::string(GEM_ASSETS_DIR) + "/scenes/main.json " + scene, "--scene"},
        {"replay", "FILE"},
        {"replay missing.rpl", "FILE"},
        {"play --render-scale 0.2", "--render-scale needs a number from 0.25 to 1, not '0.2'"},
        {"play --render-scale 1.01", "--render-scale"},
        {"play --render-scale nan", "--render-scale"},
        {"play --render-scale half", "--render-scale"},
        {"store set coin", "VALUE"},
        {sim, "--frames or --seconds"},
        {sim + " --frames 1 --seconds 1", "--frames"},
        {sim + " --frames 1 --seed -1", "--seed"},
        {sim + " --frames 1 --seed 18446744073709551616", "--seed"},
        {sim + " --frames 1 --data-dir ''", "--data-dir"},
        {sim + " --frames 10000001", "--frames"},
        {sim + " --frames 1e10", "--frames"},
        // Each would overflow the frame count and, unchecked, run no frame at all.
        {sim + " --seconds nan", "--seconds"},
        {sim + " --seconds 1e10", "--seconds"},
        {sim + " --seconds 1 --dt 1e-300", "--seconds"},
        {sim + " --frames 1 --dt 0", "--dt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto result = Gemisles(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.flag), std::string::npos) << result.err;
    }
}

// What a flag needs is said in words, whatever the parser stopped at: a value missing, not a
// number, out of range; every line starts with the command's name.
TEST_F(CommandLine, BadValuesSayWhatTheFlagNeeds) {
    struct Case {
        std::string args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"play --width", "gemisles play: --width needs a whole number from 16 to 16384\n"},
        {"play --width abc",
         "gemisles play: --width needs a whole number from 16 to 16384, not 'abc'\n"},
        {"play --frames -1",
         "gemisles play: --frames needs a whole number from 1 to 10000000, not '-1'\n"},
        {"bot --until 0x10",
         "gemisles bot: --until needs win or a whole number of game seconds from 1 to 166666, not "
         "'0x10'\n"},
        {"bot --until 10.5",
         "gemisles bot: --until needs win or a whole number of game seconds from 1 to 166666, not "
         "'10.5'\n"},
        {sim + " --seconds 1 --dt abc",
         "gemisles sim: --dt needs a number of seconds above 0, not 'abc'\n"},
        {"sim --frames 1 --seconds 1",
         "gemisles sim: --frames and --seconds cannot be given together\n"},
        {"sim --scene missing.json --frames 1",
         "gemisles sim: --scene needs a scene file; 'missing.json' does not exist\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto result = Gemisles(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1), c.says);
    }
}

// The version, help for a command by name, and the runs' own messages in the same voice.
TEST_F(CommandLine, EveryCommandSpeaksAsItself) {
    const auto version = Gemisles("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("gemisles ")) << version.out;
    const auto help = Gemisles("help store set");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: gemisles store set"), std::string::npos) << help.out;
    EXPECT_EQ(Gemisles("help").out, Gemisles("--help").out);

    // The main world when no scene is named, as play and bot play it.
    const auto state = Gemisles("sim --frames 1 --state --data-dir " + (dir / "d").string());
    EXPECT_EQ(state.status, 0) << state.err;
    EXPECT_NE(state.out.find("\"scene\": \"main\""), std::string::npos);
    const auto trace = Gemisles(sim + " --frames 1 --trace " + (dir / "no/t.jsonl").string());
    EXPECT_EQ(trace.status, 1);
    EXPECT_EQ(trace.err, "gemisles sim: cannot write the trace to " +
                             (dir / "no/t.jsonl").string() + ": No such file or directory\n");
}

// Without a display the game would run unseen: it says so, and how to play without one.
TEST_F(CommandLine, PlayWithoutADisplaySaysHowToRunWithoutOne) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        ::unsetenv(name);
    }
    const auto result = Gemisles("play");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.find("gemisles play: there is no display to show the game on"), 0u)
        << result.err;
    EXPECT_NE(result.err.find("SDL_VIDEODRIVER=offscreen gemisles play --screenshot"),
              std::string::npos);
}

TEST_F(CommandLine, HelpNamesArgumentsPlainly) {
    // The parser's type and check labels: TEXT, INT, TEXT:FILE, FLOAT:POSITIVE...
    const std::regex typeLabel(R"(\b(TEXT|INT|UINT|FLOAT|BOOLEAN)\b|[A-Z]:[A-Z])");
    for (const char* command : {"", "play", "sim", "scene check", "store dump", "store get",
                                "store set", "store check", "sounds", "replay"}) {
        SCOPED_TRACE(command);
        const auto result = Gemisles(std::string(command) + " --help");
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(std::regex_search(result.out, typeLabel)) << result.out;
    }
    EXPECT_NE(Gemisles("bot --help").out.find("--report r.json writes r.json and r.svg"),
              std::string::npos);
    const auto simHelp = Gemisles("sim --help").out;
    for (const char* shown : {"--scene FILE", "--seed N", "--dt S", "--frames N", "--seconds S"}) {
        EXPECT_NE(simHelp.find(shown), std::string::npos) << shown << " in\n" << simHelp;
    }
}

TEST_F(CommandLine, SceneCheckGoesOnPastAFileItCannotParse) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the child process reads it.
    std::ofstream(dir / "huge.json")
        << R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})";
    // The broken file comes first. The "ok" line for the second one can then appear only if the
    // check went on after the failure, and the status must still be 1 although the last file
    // passed.
    const auto result = Gemisles("scene check " + (dir / "huge.json").string() + " " +
                                 GEM_ASSETS_DIR + "/samples/trigger.json");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, (dir / "huge.json").string() +
                              ": $.objects[0].position[0]: number overflow parsing '1e999'\n" +
                              GEM_ASSETS_DIR + "/samples/trigger.json: ok\n");
}

TEST_F(CommandLine, ScriptIsCheckedBeforeTheSavedProgressIsTouched) {
    std::ofstream(dir / "script.json") << R"([{"at": 0, "press": "HUD/NoSuchButton"}])";
    const auto data = dir / "data";
    const auto result = Gemisles(sim + " --frames 1 --script " + (dir / "script.json").string() +
                                 " --data-dir " + data.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no object at path \"HUD/NoSuchButton\""), std::string::npos)
        << result.err;
    std::ofstream(dir / "near.json") << R"([{"at": 0, "press": "HUD/Settings"}])";
    const auto near = Gemisles(sim + " --frames 1 --script " + (dir / "near.json").string() +
                               " --data-dir " + data.string());
    EXPECT_EQ(near.status, 1);
    EXPECT_NE(near.err.find("$[0].press: no object at path \"HUD/Settings\" to press; did you "
                            "mean \"HUD/Settings Button\"?"),
              std::string::npos)
        << near.err;
    EXPECT_FALSE(std::filesystem::exists(data));
}

// A value set on the command line plays in place of the file's; a path that finds nothing, a
// value of another kind or a recording (which would not replay) stops the run before the game
// starts, naming the flag and the path.
TEST_F(CommandLine, SetValuesOfSimAndPlayAreCheckedBeforeTheGameStarts) {
    const std::string data = " --data-dir " + (dir / "data").string();
    const struct {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {sim + " --frames 1 --state --set records.jewelryBase.jspReq=180", 0,
         "\"jewelers\": {\n    \"JSP\": 180,"},
        {sim + " --frames 1 --set records.jewelryBas.jspReq=180", 2,
         "gemisles sim: --set: records.jewelryBas.jspReq matches nothing: "},
        {"play --set records.jewelryBas.jspReq=180", 2,
         "gemisles play: --set: records.jewelryBas.jspReq matches nothing: "},
        {sim + " --frames 1 --set records.jewelryBase.jspReq=many", 2, "gemisles sim: --set: "},
        {"play --set records.jewelryBase.jspReq=[1]", 2,
         "$.records.jewelryBase.jspReq: records.jewelryBase.jspReq is set to an array of 1 in "
         "place of the number"},
        {"play --set records.jewelryBase.jspReq", 2,
         "gemisles play: --set needs PATH=VALUE, not 'records.jewelryBase.jspReq'"},
        // A recording holds the inputs, not the values set: it would not replay.
        {"bot --until 1 --set records.jewelryBase.jspReq=180 --record " + (dir / "r").string(), 2,
         "gemisles bot: --record and --set cannot be given together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Gemisles(c.args + data);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.says), std::string::npos)
            << r.out << r.err;
        EXPECT_EQ(std::filesystem::exists(dir / "data"), c.status == 0);
        std::filesystem::remove_all(dir / "data");
    }
}

TEST_F(CommandLine, TheShippedSceneRunsAlikeInTwoProcesses) {
    // The miner walks, the settings are switched and saved: everything a run shows, byte for byte,
    // from processes that share nothing (no memory layout, clock or leftover state).
    std::ofstream(dir / "script.json") << R"([
        {"at": 0, "stick": [1, 0]}, {"at": 1, "stick": [0, -1]}, {"at": 1.5, "stick": [0, 0]},
        {"at": 2, "press": "HUD/Settings Button"},
        {"at": 2.5, "press": "HUD/Settings Panel/Sound/Switch"},
        {"at": 3, "press": "HUD/Settings Panel/Joystick/Switch"},
        {"at": 3.5, "press": "HUD/Settings Panel/Close"}])";
    // Both runs use this one path, because the state printed by --state includes the store's file
    // name and two directories would make the outputs differ.
    const auto data = dir / "data";
    const auto run = [&](const char* trace) {
        // The first run saves its settings here. Without the removal the second run would start
        // from those settings instead of from nothing.
        std::filesystem::remove_all(data);
        const auto result = Gemisles(sim + " --seconds 4 --seed 7 --state --script " +
                                     (dir / "script.json").string() + " --trace " +
                                     (dir / trace).string() + " --data-dir " + data.string());
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda that
        // returns a string can't do.
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out + Read(dir / trace);
    };
    const std::string first = run("a.jsonl");
    EXPECT_EQ(first, run("b.jsonl"));
    // Two equal outputs could both lack the interesting part, so these strings prove that the save
    // and the last button press happened. Four seconds at 60 steps a second make the 240 frames.
    for (const char* seen :
         {"\"kind\":\"save\"", "\"button\":\"HUD/Settings Panel/Close\"", "\"frames\": 240"}) {
        EXPECT_NE(first.find(seen), std::string::npos) << seen;
    }
}

// A script shows a given moment in the window at any size (a panel open, the advert): its presses
// reach the game as a finger's would. One it cannot make is refused before the window opens or
// the saved progress is touched.
TEST_F(CommandLine, PlayPlaysAScriptOfTimedInputs) {
    std::ofstream(dir / "bad.json") << R"([{"at": 0, "press": "HUD/Settings"}])";
    const auto refused =
        Gemisles("play --frames 2 --screenshot " + (dir / "bad.png").string() + " --script " +
                 (dir / "bad.json").string() + " --data-dir " + (dir / "untouched").string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("$[0].press: no object at path \"HUD/Settings\" to press; did "
                               "you mean \"HUD/Settings Button\"?"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "untouched"));

    std::ofstream(dir / "script.json") << R"([
        {"at": 0.5, "press": "HUD/Settings Button"},
        {"at": 1.0, "press": "HUD/Settings Panel/Sound/Switch"},
        {"at": 1.5, "press": "HUD/Settings Panel/Close"}])";
    const auto data = dir / "data";
    const auto played = Gemisles(
        "play --width 540 --height 1170 --frames 120 --screenshot " + (dir / "shot.png").string() +
            " --script " + (dir / "script.json").string() + " --data-dir " + data.string(),
        "SDL_VIDEODRIVER=offscreen");
    if (played.status != 0) {
        GTEST_SKIP() << "no window can be opened here: " << played.err;
    }
    EXPECT_EQ(Gemisles("store get sound --data-dir " + data.string()).out, "false\n");
}

// The terminal is the player's: warnings and errors only; --verbose adds the log's information
// lines (the social service starting, the first frame's time), which the trace keeps either way.
TEST_F(CommandLine, TheTerminalShowsInformationOnlyWhenVerbose) {
    const std::string play = "play --frames 2 --screenshot " + (dir / "shot.png").string() +
                             " --data-dir " + (dir / "data").string();
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen";
    const auto quiet = Gemisles(play, offscreen);
    if (quiet.status != 0) {
        GTEST_SKIP() << "no window can be opened here: " << quiet.err;
    }
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
    const auto verbose = Gemisles(play + " --verbose", offscreen);
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[info] SO: "), std::string::npos) << verbose.err;
}

}  // namespace
