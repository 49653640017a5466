#include "engine/scene/DataOverrides.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneLoadError.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestTypes.h"

namespace {

using engine::scene::DataOverride;
using engine::scene::DataOverrides;
using testing_support::Linker;
using testing_support::RuntimeFixture;
using testing_support::TestRegistry;
using testing_support::TestSettings;

constexpr const char* SCENE = R"({
  "records": {
    "a": {"type": "TestSettings", "count": 4, "label": "hi", "list": [5, 6]},
    "b": {"type": "TestSettings"}},
  "templates": {
    "copy": {"name": "Copy", "components": [{"type": "Linker", "ratio": 2}]}},
  "objects": [
    {"name": "Root", "children": [{"name": "Child", "position": [0, 2, 0]}],
     "components": [{"type": "Linker", "target": "./Child", "ratio": 3}]},
    {"name": "Twin"}, {"name": "Twin"}]})";

std::vector<DataOverride> Parsed(const std::vector<std::string>& texts) {
    std::vector<DataOverride> list;
    for (const std::string& text : texts) {
        list.push_back(DataOverride::Parse(text));
    }
    return list;
}

// What loading SCENE with `texts` set reports: the load's errors, else the overrides that found
// no place.
std::vector<std::string> Problems(const std::vector<std::string>& texts) {
    RuntimeFixture fixture(TestRegistry());
    DataOverrides overrides(Parsed(texts));
    fixture.world().Provide<DataOverrides>(&overrides);
    try {
        fixture.Load(SCENE);
    } catch (const engine::scene::SceneLoadError& e) {
        return e.errors();
    }
    return overrides.Unmatched();
}

// The loader reads the values set in place of the file's: a record's field, one the file leaves
// at its default, a component found by its object's name and its type, a child by its name, an
// element by its index and a template's field, which its copies then take.
TEST(DataOverrides, TheLoaderReadsTheValuesSetInPlaceOfTheFiles) {
    RuntimeFixture fixture(TestRegistry());
    DataOverrides overrides(Parsed({"records.a.count=9", "records.b.label=OutQuad",
                                    "objects.Root.components.Linker.ratio=0.5",
                                    "objects.Root.children.Child.position=[0,5,0]",
                                    "records.a.list.1=7", "templates.copy.components.0.ratio=8"}));
    fixture.world().Provide<DataOverrides>(&overrides);
    fixture.Load(SCENE);
    EXPECT_TRUE(overrides.Unmatched().empty()) << ::testing::PrintToString(overrides.Unmatched());
    auto* doc = fixture.runtime().sceneDocument();
    const auto* a = dynamic_cast<TestSettings*>(doc->FindRecord("a"));
    const auto* b = dynamic_cast<TestSettings*>(doc->FindRecord("b"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->count, 9);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->list, (std::vector<int>{5, 7}));
    EXPECT_EQ(b->label, "OutQuad");
    EXPECT_FLOAT_EQ(fixture.Get<Linker>("Root").ratio, 0.5f);
    EXPECT_EQ(fixture.Object("Root/Child").transform().position(), glm::vec3(0, 5, 0));
    engine::SceneObject& copy = doc->FindTemplate("copy")->Instantiate();
    EXPECT_FLOAT_EQ(copy.GetComponent<Linker>()->ratio, 8.0f);
}

struct BadOverride {
    std::vector<std::string> set;
    std::string problem;
};

void PrintTo(const BadOverride& bad, std::ostream* os) {
    *os << bad.set.front();
}

class DataOverrideProblems : public ::testing::TestWithParam<BadOverride> {};

// A path that leads nowhere says where it stopped; a value of another kind, a field the type
// lacks or a name two elements share is an error of the file and path it aims at.
TEST_P(DataOverrideProblems, NameThePathAndWhatIsThere) {
    EXPECT_EQ(Problems(GetParam().set), std::vector<std::string>{GetParam().problem});
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataOverrideProblems,
    ::testing::Values(
        BadOverride{{"records.c.count=1"},
                    "records.c.count matches nothing: test.json: $.records has no member \"c\""},
        BadOverride{{"objects.Root.components.Mover.speed=1"},
                    "objects.Root.components.Mover.speed matches nothing: test.json: no element "
                    "of $.objects[0].components is named or typed \"Mover\""},
        BadOverride{{"records.a.count.deep=1"},
                    "records.a.count.deep matches nothing: test.json: $.records.a.count is the "
                    "number 4, not an object or array"},
        BadOverride{{"records.a.count=many"},
                    "test.json: $.records.a.count: records.a.count is set to the string "
                    "\"many\" in place of the number 4, a value of another kind"},
        BadOverride{{"records.a.list=3"},
                    "test.json: $.records.a.list: records.a.list is set to the number 3 in place "
                    "of an array of 2, a value of another kind"},
        BadOverride{{"objects.Twin.position=[1,1,1]"},
                    "test.json: $.objects: two elements have the name \"Twin\"; name the one "
                    "meant by its index"},
        BadOverride{
            {"records.a.cuont=2"},
            "test.json: $.records.a.cuont: unknown field \"cuont\" of TestSettings "
            "(fields: count, speed, enabled, label, flavor, offset, list, nested, other)"}));

// The written form is refused before any file is read; values split at the commas between
// them, never inside an array, an object or a string.
TEST(DataOverrides, ReadTheirWrittenForm) {
    for (const char* bad : {"records.a.count", "records..count=1", "records.a.count=", "=1",
                            "records.a.list=[1,", "records.a.count=-x"}) {
        EXPECT_THROW(DataOverride::Parse(bad), std::invalid_argument) << bad;
    }
    const auto choices =
        DataOverride::ParseChoices(R"(records.a.list=[0,10],[0,12],"x,y",{"k":[1,2]},word)");
    ASSERT_EQ(choices.size(), 5u);
    EXPECT_EQ(choices[0].value, nlohmann::json::parse("[0,10]"));
    EXPECT_EQ(choices[1].value, nlohmann::json::parse("[0,12]"));
    EXPECT_EQ(choices[2].value, "x,y");
    EXPECT_EQ(choices[3].value, nlohmann::json::parse(R"({"k":[1,2]})"));
    EXPECT_EQ(choices[4].value, "word");
    EXPECT_EQ(choices[4].steps, (std::vector<std::string>{"records", "a", "list"}));
    EXPECT_THROW(DataOverride::ParseChoices("records.a.list=1,,2"), std::invalid_argument);
}

}  // namespace
