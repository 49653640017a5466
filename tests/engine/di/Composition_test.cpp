/*
 * Tests how components receive their references from nested scopes when a scene loads. Failures
 * are read as the text of the CompositionError that Load throws; the successful case loads one
 * scene with two inner scopes and compares the pointers handed out with the components found by
 * path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/di/CompositionError.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestTypes.h"

namespace {

using ::testing::HasSubstr;
using testing_support::Announcer;
using testing_support::Gatherer;
using testing_support::Listener;
using testing_support::RuntimeFixture;
using testing_support::TestRegistry;

// An empty result means that composition succeeded, which fails the HasSubstr checks; an exception
// of another type is not caught and fails the test.
std::string ComposeError(const char* scene) {
    RuntimeFixture fixture(TestRegistry());
    try {
        fixture.Load(scene);
    } catch (const engine::di::CompositionError& e) {
        return e.what();
    }
    return "";
}

// No installer registers an Announcer here, and the message must name both the field and the
// object that asked.
TEST(Composition, MissingReferenceNamesTheTypeAndTheAsker) {
    const std::string error = ComposeError(R"({"objects": [
        {"name": "Ear", "components": [{"type": "Listener"}]}]})");
    EXPECT_THAT(error, HasSubstr("Listener on 'Ear' (field announcer) asks for "
                                 "testing_support::Announcer, which no scope"));
}

// Both installers sit in the scene's own scope, so neither Announcer is nearer to Ear and no
// choice between them is made.
TEST(Composition, TypeRegisteredTwiceAtOneLevelIsAnError) {
    const std::string error = ComposeError(R"({"objects": [
        {"name": "A", "components": [{"type": "Announcer"}, {"type": "TestInstaller", "announcer": "A"}]},
        {"name": "B", "components": [{"type": "Announcer"}, {"type": "TestInstaller", "announcer": "B"}]},
        {"name": "Ear", "components": [{"type": "Listener"}]}]})");
    EXPECT_THAT(error,
                HasSubstr("Listener on 'Ear' (field announcer) asks for one "
                          "testing_support::Announcer, but scope 'scene' registers it 2 times"));
}

// Rock1 registers its Announcer by path and Rock2 through a TreeInstaller, with no path given.
// Both export it to the scene, where Outer has its own.
constexpr const char* SCOPED_SCENE = R"({"objects": [
    {"name": "Outer", "components": [{"type": "Announcer", "startValue": 1},
                                     {"type": "TestInstaller", "announcer": "Outer"}]},
    {"name": "Rock1", "scope": {"export": ["Announcer"]}, "components": [
        {"type": "TestInstaller", "announcer": "./Voice"}],
     "children": [{"name": "Voice", "components": [{"type": "Announcer", "startValue": 2}]},
                  {"name": "Ear", "components": [{"type": "Listener"}]}]},
    {"name": "Rock2", "scope": {"export": ["Announcer"]}, "components": [{"type": "TreeInstaller"}],
     "children": [{"name": "Hidden", "active": false, "components": [{"type": "Announcer"}]},
                  {"name": "Ear", "components": [{"type": "Listener"}]}]},
    {"name": "All", "components": [{"type": "Gatherer"}]}]})";

TEST(Composition, NearestScopeWinsAndExportsReachTheEnclosingList) {
    RuntimeFixture fixture(TestRegistry());
    fixture.Load(SCOPED_SCENE);
    auto* outer = &fixture.Get<Announcer>("Outer");
    auto* voice = &fixture.Get<Announcer>("Rock1/Voice");
    auto* hidden = &fixture.Get<Announcer>("Rock2/Hidden");

    // The scene scope holds three Announcers (its own and two exports); the rock's own scope
    // holds one, and that is the one its components receive.
    EXPECT_EQ(fixture.Get<Listener>("Rock1/Ear").announcer, voice);
    // Found in the tree, inactive objects included.
    EXPECT_EQ(fixture.Get<Listener>("Rock2/Ear").announcer, hidden);
    // 2 is Voice's start value; a 1 here would mean Ear had been wired to Outer.
    EXPECT_EQ(fixture.Get<Listener>("Rock1/Ear").heard, std::vector<int>{2});

    // The scene-level list holds the scene's own and every export, each once.
    EXPECT_EQ(fixture.Get<Gatherer>("All").announcers,
              (std::vector<Announcer*>{outer, voice, hidden}));
}

// Rock has no components at all, so the exported name matches nothing and loading must fail rather
// than export nothing silently.
TEST(Composition, ExportOfATypeTheTreeLacksIsReported) {
    const std::string error = ComposeError(R"({"objects": [
        {"name": "Rock", "scope": {"export": ["Gatherer"]}}]})");
    EXPECT_THAT(error,
                HasSubstr("the export list of 'Rock' names Gatherer, but its tree has none"));
}

}  // namespace
