/*
 * Runs scenes without a display through the headless runner and checks what comes back: the exit
 * status, the error text, the state output and the trace file. Each test writes its scenes and
 * scripts into a temporary folder, fills in the options and starts a run, mostly through the
 * fixture's helper, which keeps the error text for later checks. The tests cover repeatable random
 * numbers, drivers that steer, stop or fail a run, and input files that must be refused with a
 * message naming them.
 */
#include "engine/platform/HeadlessRunner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/Registry.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTypes.h"

namespace {

// Draws a number from the random source in its start step and announces it.
class Dice : public engine::Component {
public:
    // These two names come back as "source" and "event" in the trace lines that the seed test
    // matches.
    engine::Event<int> OnRolled{"Dice", "OnRolled"};
    static void Describe(engine::scene::FieldsOf<Dice>&) {}

protected:
    void Start() override { OnRolled.Raise(engine::Random::Range(0, 1'000'000'000)); }
};

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for the runner.
const engine::scene::Registry& DiceRegistry() {
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        r.Component<Dice>("Dice");
        return r;
    }();
    return registry;
}

// A file that cannot be opened reads as an empty string, so callers must also check the content
// and not just compare two results.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // file is complete before a run reads it.
        std::ofstream(dir / "scene.json") << R"({"objects": [
            {"name": "Setup", "components": [{"type": "TestInstaller", "announcer": "Speaker"}]},
            {"name": "Speaker", "components": [{"type": "Announcer", "startValue": 3}]},
            {"name": "Ear", "components": [{"type": "Listener"}]}]})";
    }

    // Takes the options by value, so the default scene filled in here does not leak into the
    // caller's copy. The state is handed back only when a string is passed, and lastError is
    // replaced on each call.
    int Run(engine::HeadlessOptions options, std::string* state = nullptr,
            const engine::scene::Registry& registry = testing_support::TestRegistry()) {
        if (options.scene.empty()) {
            options.scene = dir / "scene.json";
        }
        std::ostringstream out, err;
        const int status = engine::HeadlessRunner(registry).Run(options, out, err);
        lastError = err.str();
        if (state != nullptr) {
            *state = out.str();
        }
        return status;
    }

    // A folder of each run's own: ctest runs the tests side by side, and other build trees may
    // run the same ones at the same time.
    testing_support::TempDir temp;
    // Members are initialised in the order they are declared, so temp has to stay above dir.
    const std::filesystem::path dir = temp.Path();
    std::string lastError;
};

TEST_F(HeadlessRun, TheSeedDecidesTheRandomNumbersDrawn) {
    std::ofstream(dir / "dice.json") << R"({"objects": [
        {"name": "A", "components": [{"type": "Dice"}]},
        {"name": "B", "components": [{"type": "Dice"}]}]})";
    std::ofstream(dir / "script.json") << R"([{"at": 0.5, "stick": [1, 0]}])";
    engine::HeadlessOptions options;
    options.scene = dir / "dice.json";
    options.frames = 120;
    options.script = dir / "script.json";
    options.state = true;
    // Changes only the seed and the trace path in the shared options, so two runs differ in
    // nothing else. Each run gets its own file, which keeps the first trace from being overwritten
    // before it is compared.
    const auto traceOf = [&](std::uint64_t seed, const char* file, std::string* state) {
        options.seed = seed;
        options.trace = (dir / file).string();
        EXPECT_EQ(Run(options, state, DiceRegistry()), 0) << lastError;
        return ReadAll(dir / file);
    };
    std::string state1, state2, state3;
    const std::string trace = traceOf(5, "a.jsonl", &state1);
    EXPECT_EQ(trace, traceOf(5, "b.jsonl", &state2));
    EXPECT_EQ(state1, state2);
    EXPECT_NE(trace, traceOf(6, "c.jsonl", &state3));
    // Two rolls, each a line of its own at start-up, and the run's length in the state.
    EXPECT_TRUE(std::regex_match(
        trace, std::regex(R"((\{"frame":0,"t":0,"kind":"event","source":"Dice","event":"OnRolled",)"
                          R"("args":\[\d+\]\}\n){2})")))
        << trace;
    EXPECT_NE(state1.find("\"frames\": 120"), std::string::npos);
}

TEST_F(HeadlessRun, ATraceThatCannotBeWrittenFailsTheRun) {
    engine::HeadlessOptions options;
    options.frames = 10;
    // On Linux this device opens normally and fails on writing, so the run has to notice errors
    // that come after the open.
    options.trace = "/dev/full";
    EXPECT_EQ(Run(options), 1);
    EXPECT_NE(lastError.find("cannot write the trace to /dev/full"), std::string::npos)
        << lastError;
}

// Drivers play each frame in order: one steers and ends the run when it has seen enough, another
// watches after each step and fails the run, naming the frame, when what it checks breaks.
TEST_F(HeadlessRun, DriversPlayEachFrameAndMayEndOrFailTheRun) {
    struct Steerer : engine::FrameDriver {
        int frames = 0;
        bool begun = false;
        void Begin(engine::Runtime& runtime) override {
            begun = runtime.world().time().frameCount() == 0;
        }
        bool BeforeStep(engine::Runtime& runtime) override {
            runtime.input().SetStick({0.5f, 0.0f});
            // Calls 1 to 30 return true and call 31 returns false, so 30 frames are played.
            return ++frames <= 30;
        }
        void End(engine::Runtime& runtime) override {
            endedAt = runtime.world().time().frameCount();
        }
        // Stays -1 if End is not called, which no frame count can be mistaken for.
        int endedAt = -1;
    };
    struct Watcher : engine::FrameDriver {
        // -1 matches no frame, so the watcher only records until a test sets this.
        int failAt = -1;
        std::vector<float> sticks;
        bool BeforeStep(engine::Runtime&) override { return true; }
        void AfterStep(engine::Runtime& runtime) override {
            sticks.push_back(runtime.input().stick().x);
            if (runtime.world().time().frameCount() == failAt) {
                // The runner turns the exception into status 1 and an error line that carries this
                // text after the frame number.
                throw std::runtime_error("coins went negative");
            }
        }
    };
    Steerer steerer;
    Watcher watcher;
    engine::HeadlessOptions options;
    options.frames = 100;
    options.state = true;
    // The drivers are passed as pointers to locals, which have to outlive the run. The steerer
    // comes first and sets the stick before the step; the watcher reads it afterwards.
    options.drivers = {&steerer, &watcher};
    std::string state;
    EXPECT_EQ(Run(options, &state), 0) << lastError;
    EXPECT_TRUE(steerer.begun);
    EXPECT_EQ(steerer.endedAt, 30);
    EXPECT_NE(state.find("\"frames\": 30"), std::string::npos) << state;
    // Exactly 30 entries: the frame the steerer declined was not stepped, so the watcher was not
    // called for it. The limit of 100 frames is not reached.
    EXPECT_EQ(watcher.sticks, std::vector<float>(30, 0.5f));

    // A fresh steerer is needed because the first one's counter already stands at 31 and would end
    // the next run on its first call.
    Steerer again;
    watcher.failAt = 12;
    options.drivers = {&again, &watcher};
    EXPECT_EQ(Run(options), 1);
    EXPECT_NE(lastError.find("error in frame 12: coins went negative"), std::string::npos)
        << lastError;
    EXPECT_EQ(again.endedAt, 12) << "a failed run ends its drivers too";
}

// Both entries are wrong, and both messages are expected from one run: reading must go on after
// the first error.
TEST_F(HeadlessRun, BadScriptIsRefusedWithItsPath) {
    std::ofstream(dir / "script.json") << R"([{"at": 1, "stick": [2, 0]}, {"at": -1}])";
    engine::HeadlessOptions options;
    options.frames = 1;
    options.script = dir / "script.json";
    EXPECT_EQ(Run(options), 1);
    EXPECT_NE(lastError.find("$[0].stick: expected [horizontal, vertical], each from -1 to 1"),
              std::string::npos)
        << lastError;
    EXPECT_NE(lastError.find("$[1].at: expected a time in seconds, 0 or more"), std::string::npos)
        << lastError;
}

TEST_F(HeadlessRun, SceneErrorsEndTheRunWithStatusOne) {
    // Replaces the scene from SetUp with one that has a listener but no announcer for it to find.
    std::ofstream(dir / "scene.json") << R"({"objects": [{"name": "Ear", "components": [
        {"type": "Listener"}]}]})";
    engine::HeadlessOptions options;
    options.frames = 10;
    EXPECT_EQ(Run(options), 1);
    EXPECT_NE(lastError.find("asks for testing_support::Announcer"), std::string::npos)
        << lastError;
}

// A scene, project or script path that is a FIFO or a folder ends the run at once with one line
// naming it; nothing waits on the FIFO.
TEST_F(HeadlessRun, FilesThatAreNotRegularFilesAreRefusedByName) {
    ::mkfifo((dir / "fifo").c_str(), 0644);
    std::filesystem::create_directory(dir / "folder");
    // The project path is relative, and the expected error names the FIFO inside the scene's own
    // folder, so it is resolved from there.
    std::ofstream(dir / "with-project.json") << R"({"project": "fifo", "objects": []})";
    struct Case {
        std::filesystem::path scene;
        std::optional<std::filesystem::path> script;
        std::filesystem::path named;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {dir / "fifo", std::nullopt, dir / "fifo", "a FIFO"},
        {dir / "folder", std::nullopt, dir / "folder", "a directory"},
        {dir / "with-project.json", std::nullopt, dir / "fifo", "a FIFO"},
        {dir / "scene.json", dir / "fifo", dir / "fifo", "a FIFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene.string());
        engine::HeadlessOptions options;
        options.frames = 1;
        options.scene = c.scene;
        options.script = c.script;
        std::ostringstream out, err;
        // Opening a FIFO for reading blocks until a writer appears, and there is none here: a
        // runner that opened the path before checking its type would hang the test.
        EXPECT_EQ(engine::HeadlessRunner(testing_support::TestRegistry()).Run(options, out, err),
                  1);
        // Compares the complete text, so a second line of output fails too.
        EXPECT_EQ(err.str(), c.named.string() + ": " + c.reason + ", not a regular file\n");
    }
}

TEST_F(HeadlessRun, AProjectFolderAndAnOutOfRangeNumberAreNamedWithTheirPath) {
    std::filesystem::create_directory(dir / "folder");
    std::ofstream(dir / "with-folder.json") << R"({"project": "folder", "objects": []})";
    // 1e999 is valid JSON but beyond the range of a double, which ends near 1.8e308. The entry
    // before it is fine, so the error has to point at index 1.
    std::ofstream(dir / "script.json") << R"([{"at": 0}, {"at": 1e999}])";
    struct Case {
        std::filesystem::path scene;
        std::optional<std::filesystem::path> script;
        std::string error;
    };
    // The folder is reported against the scene that refers to it, with the value as written there,
    // while the number is reported against the script.
    const std::vector<Case> cases = {
        {dir / "with-folder.json", std::nullopt,
         (dir / "with-folder.json").string() +
             ": $.project: \"folder\" is a folder, not a project file\n"},
        {dir / "scene.json", dir / "script.json",
         (dir / "script.json").string() + ": $[1].at: number overflow parsing '1e999'\n"},
    };
    for (const auto& c : cases) {
        engine::HeadlessOptions options;
        options.frames = 1;
        options.scene = c.scene;
        options.script = c.script;
        EXPECT_EQ(Run(options), 1);
        EXPECT_EQ(lastError, c.error);
    }
}

}  // namespace
