#include "engine/platform/HeadlessRunner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TestTypes.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              (std::string("gemisles-sim-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "scene.json") << R"({"objects": [
            {"name": "Setup", "components": [{"type": "TestInstaller", "announcer": "Speaker"}]},
            {"name": "Speaker", "components": [{"type": "Announcer", "startValue": 3}]},
            {"name": "Ear", "components": [{"type": "Listener"}]}]})";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int Run(engine::HeadlessOptions options, std::string* state = nullptr) {
        options.scene = dir / "scene.json";
        std::ostringstream out, err;
        const int status =
            engine::HeadlessRunner(testing_support::TestRegistry()).Run(options, out, err);
        lastError = err.str();
        if (state != nullptr) {
            *state = out.str();
        }
        return status;
    }

    std::filesystem::path dir;
    std::string lastError;
};

TEST_F(HeadlessRun, SameSeedAndScriptGiveTheSameBytes) {
    std::ofstream(dir / "script.json") << R"([{"at": 0.5, "stick": [1, 0]}])";
    engine::HeadlessOptions options;
    options.frames = 120;
    options.script = dir / "script.json";
    options.state = true;
    std::string state1, state2;
    options.trace = (dir / "a.jsonl").string();
    ASSERT_EQ(Run(options, &state1), 0) << lastError;
    options.trace = (dir / "b.jsonl").string();
    ASSERT_EQ(Run(options, &state2), 0) << lastError;

    const std::string trace = ReadAll(dir / "a.jsonl");
    EXPECT_EQ(trace, ReadAll(dir / "b.jsonl"));
    EXPECT_EQ(state1, state2);
    EXPECT_EQ(trace,
              "{\"frame\":0,\"t\":0,\"kind\":\"event\",\"source\":\"Announcer\",\"event\":"
              "\"OnPinged\",\"args\":[3]}\n");
    EXPECT_NE(state1.find("\"frames\": 120"), std::string::npos);
}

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
        EXPECT_EQ(engine::HeadlessRunner(testing_support::TestRegistry()).Run(options, out, err),
                  1);
        EXPECT_EQ(err.str(), c.named.string() + ": " + c.reason + ", not a regular file\n");
    }
}

}  // namespace
