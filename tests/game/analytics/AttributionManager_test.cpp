/*
 * Follows the attribution key from its two sources, the scene and an environment variable, to the
 * service, and checks that it turns up in none of the records. KeyKeeper stands in for the outside
 * service to show which key arrives; the local service is then used to produce the trace, log and
 * file that are searched. The remaining tests pin the order of the start-up calls and what the
 * listener operations write. The variable and the chosen services are shared by the whole process,
 * so they are reset after each test.
 */
#include "game/analytics/AttributionManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "game/analytics/AnalyticsFile.h"
#include "game/analytics/IAttributionService.h"
#include "game/analytics/OutsideServices.h"
#include "game/composition/GameTypes.h"
#include "tests/game/analytics/AnalyticsLines.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using analytics_test::AnalyticsLines;
using testing_support::RuntimeFixture;

// Neither text contains the other, so a search result tells which of the two keys was found.
constexpr const char* SCENE_KEY = "scene-key-7f3a";
constexpr const char* ENVIRONMENT_KEY = "environment-key-91c2";

// The key is put into the JSON without escaping, so it must not hold quotes or backslashes.
std::string Scene(const std::string& devkey) {
    return R"({"objects": [{"name": "Services", "components": [
        {"type": "AttributionManager", "devkey": ")" +
           devkey + R"(", "debugLog": true}]}]})";
}

// A file that cannot be opened reads as empty text, not as an error.
std::string AnalyticsFileText() {
    std::ifstream in(engine::DataDirectory::Get() / AnalyticsFile::FILE_NAME);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the key it was given, as the outside service would.
class KeyKeeper : public IAttributionService {
public:
    void SetIsDebug(bool) override {}
    void InitSDK(std::string_view devKey, std::optional<std::string_view>,
                 IConversionDataListener*) override {
        // Copies the text, since the view is only sure to be valid during the call.
        key = devKey;
    }
    void StartSDK() override {}
    void Log(std::string_view, std::string_view) override {}
    std::map<std::string, std::string> ConversionDataToDictionary(std::string_view) override {
        return {};
    }
    std::string key;
};

class AttributionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(engine::DataDirectory::Get() / AnalyticsFile::FILE_NAME);
    }
    void TearDown() override {
        ::unsetenv(AttributionManager::DEVKEY_VARIABLE);
        // Also runs after a failed ASSERT, so no later test is left with a service that belonged
        // to this one.
        OutsideServices::Use(nullptr, nullptr, nullptr);
    }
};

TEST_F(AttributionManagerTest, StartsTheServiceInOrderWithTheSceneSettings) {
    AnalyticsLines trace;
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(Scene(SCENE_KEY));
    // Exactly three calls, compared below in the order they were made. The second one carries only
    // whether a key was given, not the key.
    ASSERT_EQ(trace.lines.size(), 3u);
    EXPECT_EQ(trace.lines[0],
              nlohmann::json::parse(R"({"sdk":"attribution","call":"setIsDebug","isDebug":true})"));
    EXPECT_EQ(trace.lines[1], nlohmann::json::parse(R"({"sdk":"attribution","call":"initSDK",
        "devKeyGiven":true,"appId":null})"));
    EXPECT_EQ(trace.lines[2].at("call"), "startSDK");
}

TEST_F(AttributionManagerTest, TheKeyReachesTheServiceAndNeitherTheTraceTheLogNorTheFile) {
    struct Case {
        const char* name;
        const char* environment;  // null: unset
        std::string expected;
    };
    // An environment variable that is set but empty counts as unset and leaves the scene key in
    // force; one with text wins over the scene.
    for (const Case& c :
         {Case{"scene key", nullptr, SCENE_KEY}, Case{"empty variable", "", SCENE_KEY},
          Case{"environment override", ENVIRONMENT_KEY, ENVIRONMENT_KEY}}) {
        SCOPED_TRACE(c.name);
        if (c.environment != nullptr) {
            ::setenv(AttributionManager::DEVKEY_VARIABLE, c.environment, 1);
        } else {
            ::unsetenv(AttributionManager::DEVKEY_VARIABLE);
        }
        // Declared before the runtime that uses it, so it is destroyed after that runtime.
        KeyKeeper keeper;
        OutsideServices::Use(nullptr, &keeper, nullptr);
        RuntimeFixture given(GameRegistry());
        given.Load(Scene(SCENE_KEY));
        EXPECT_EQ(keeper.key, c.expected);

        // The same run on the local service, with every listener operation called.
        OutsideServices::Use(nullptr, nullptr, nullptr);
        // Both recorders exist before the load, so the start-up calls, where the key is handed
        // over, are searched as well.
        AnalyticsLines trace;
        engine::LogCapture log;
        RuntimeFixture local(GameRegistry());
        local.Load(Scene(SCENE_KEY));
        auto& manager = local.Get<AttributionManager>("Services");
        // The listener operations write to the log and the service log, so they are called to
        // widen what is searched.
        manager.onConversionDataSuccess(R"({"status": "organic"})");
        manager.onConversionDataFail("offline");
        manager.onAppOpenAttribution(R"({"link": "x"})");
        manager.onAppOpenAttributionFailure("offline");

        std::string traced;
        for (const auto& line : trace.lines) {
            traced += line.dump();
        }
        std::string logged;
        for (const auto& line : log.Lines()) {
            logged += line;
        }
        const std::string file = AnalyticsFileText();
        // Shows that the run did write the file; a search in empty text would find no key whatever
        // the code did.
        EXPECT_FALSE(file.empty());
        // Both keys are searched for in each case, so a scene key that was overridden must not
        // appear either.
        for (const char* key : {SCENE_KEY, ENVIRONMENT_KEY}) {
            EXPECT_EQ(traced.find(key), std::string::npos) << key;
            EXPECT_EQ(logged.find(key), std::string::npos) << key;
            EXPECT_EQ(file.find(key), std::string::npos) << key;
        }
    }
}

TEST_F(AttributionManagerTest, ListenerOperationsLogAndHandTheirTextToTheServiceLog) {
    RuntimeFixture fixture(GameRegistry());
    // Loaded before a trace is attached, so the start-up calls are not among the lines counted
    // below.
    fixture.Load(Scene(""));
    auto& manager = fixture.Get<AttributionManager>("Services");
    struct Case {
        // A pointer to a member function, so one loop body can drive the four operations.
        void (AttributionManager::*operation)(std::string_view);
        const char* method;
        const char* line;
    };
    for (const Case& c : {Case{&AttributionManager::onConversionDataSuccess,
                               "onConversionDataSuccess", "AT: conversion data success"},
                          Case{&AttributionManager::onConversionDataFail, "onConversionDataFail",
                               "AT: conversion data failed"},
                          Case{&AttributionManager::onAppOpenAttribution, "onAppOpenAttribution",
                               "AT: app open attribution success"},
                          Case{&AttributionManager::onAppOpenAttributionFailure,
                               "onAppOpenAttributionFailure", "AT: app open attribution failed"}}) {
        SCOPED_TRACE(c.method);
        // New recorders for each case, so the single log line and single trace line belong to this
        // operation alone.
        AnalyticsLines trace;
        engine::LogCapture log;
        (manager.*c.operation)(R"({"a": "b"})");
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
        ASSERT_EQ(trace.lines.size(), 1u);
        // The text arrives as the string that was passed in, not as a parsed JSON object.
        EXPECT_EQ(trace.lines[0], (nlohmann::json{{"sdk", "attribution"},
                                                  {"call", "log"},
                                                  {"method", c.method},
                                                  {"text", R"({"a": "b"})"}}));
    }
}

}  // namespace
