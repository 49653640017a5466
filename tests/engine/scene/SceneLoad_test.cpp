/*
 * Loads scenes from JSON text through RuntimeFixture and checks both the messages for bad input
 * and the objects made from good input. LoadErrors turns a load into a list of messages, which the
 * table and the nesting tests compare. The other tests keep the fixture alive and look into the
 * loaded document and world: fields, records, references, overrides and template copies made while
 * the scene runs. Scene text is reported under the name test.json, with a JSON path to the fault.
 */
#include <gtest/gtest.h>

#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneLoadError.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestTypes.h"

namespace {

using testing_support::Linker;
using testing_support::RuntimeFixture;
using testing_support::TestRegistry;
using testing_support::TestSettings;

// Every call loads into a fixture of its own, so nothing carries over between cases. An empty list
// means that the scene loaded; an exception other than SceneLoadError passes through and fails the
// calling test.
std::vector<std::string> LoadErrors(const std::string& scene) {
    RuntimeFixture fixture(TestRegistry());
    try {
        fixture.Load(scene);
    } catch (const engine::scene::SceneLoadError& e) {
        return e.errors();
    }
    return {};
}

// One row of the table: a scene with a single fault and the one message it must give.
struct BadScene {
    // Becomes the test's name as well as its printed form, so two rows must still differ after
    // punctuation is replaced.
    const char* what;
    std::string scene;
    std::string error;
};

// Has to be in the namespace of BadScene, where GoogleTest looks for it when printing a parameter.
void PrintTo(const BadScene& bad, std::ostream* os) {
    *os << bad.what;
}

class SceneLoadErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneLoadErrors, NameTheFileThePathAndWhatWasExpected) {
    const auto errors = LoadErrors(GetParam().scene);
    // Exactly one message is allowed: a fault must not drag further errors behind it. The check is
    // fatal because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], GetParam().error);
}

// Puts the component at $.objects[0].components[0] on an object named "A", which the expected
// messages of its callers rely on. The text is inserted as it is, so it has to be a complete JSON
// object.
std::string WithComponent(const std::string& component) {
    return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoadErrors,
    ::testing::Values(
        BadScene{"broken JSON", "{\n  \"objects\": [\n    {\"name\": }\n]}",
                 "test.json: $.objects[0].name: line 3, column 14: syntax error while parsing "
                 "value - unexpected '}'; expected '[', '{', or a literal"},
        BadScene{"number out of range",
                 R"({"records": {"s": {"type": "TestSettings", "count": 1e999}}})",
                 "test.json: $.records.s.count: number overflow parsing '1e999'"},
        BadScene{"number out of range in an array", R"({"objects": [{"name": "A"}, -1e400]})",
                 "test.json: $.objects[1]: number overflow parsing '-1e400'"},
        BadScene{"number beyond a float",
                 R"({"records": {"s": {"type": "TestSettings", "speed": 1e308}}})",
                 "test.json: $.records.s.speed: expected a number within the float range (about "
                 "3.4e38 either side of 0), got the number 1e+308"},
        BadScene{"vector element beyond a float",
                 R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
                 "test.json: $.objects[0].position[1]: expected a number within the float range "
                 "(about 3.4e38 either side of 0), got the number -1e+39"},
        BadScene{"repeated key", R"({"objects": [{"name": "A", "tag": "x", "name": "B"}]})",
                 "test.json: $.objects[0].name: the key appears twice in one object"},
        BadScene{"very long string",
                 WithComponent(R"({"type": ")" + std::string(5000, 'x') + "\"}"),
                 "test.json: $.objects[0].components[0].type: unknown component type \"" +
                     std::string(80, 'x') + "... (4920 more bytes)\""},
        BadScene{"top-level member", R"({"object": []})",
                 "test.json: $.object: unknown member of a scene file (members: name, project, "
                 "include, records, templates, objects)"},
        BadScene{"component type", WithComponent(R"({"type": "Annoucer"})"),
                 "test.json: $.objects[0].components[0].type: unknown component type \"Annoucer\""},
        BadScene{
            "field name", WithComponent(R"({"type": "Announcer", "startvalue": 1})"),
            "test.json: $.objects[0].components[0].startvalue: unknown field \"startvalue\" of "
            "Announcer (fields: startValue)"},
        BadScene{"field type", WithComponent(R"({"type": "Announcer", "startValue": 1.5})"),
                 "test.json: $.objects[0].components[0].startValue: expected an integer, got the "
                 "number 1.5"},
        BadScene{"received field", WithComponent(R"({"type": "Listener", "announcer": "A"})"),
                 "test.json: $.objects[0].components[0].announcer: \"announcer\" of Listener is "
                 "received from the composition and cannot be set in scene data"},
        BadScene{"object path", WithComponent(R"({"type": "Linker", "target": "A/B"})"),
                 "test.json: $.objects[0].components[0].target: no object at path \"A/B\""},
        BadScene{"component at path", WithComponent(R"({"type": "Linker", "announcer": "."})"),
                 "test.json: $.objects[0].components[0].announcer: object 'A' has no "
                 "testing_support::Announcer"},
        BadScene{"array element", WithComponent(R"({"type": "Linker", "points": [".", 3]})"),
                 "test.json: $.objects[0].components[0].points[1]: expected an object path, got "
                 "the number 3"},
        BadScene{
            "object member", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
            "test.json: $.objects[0].postion: unknown member of an object (members: name, tag, "
            "layer, active, position, rotation, scale, scope, keep, components, children; a "
            "template copy has \"template\")"},
        BadScene{"vector size", R"({"objects": [{"name": "A", "position": [0, 0]}]})",
                 "test.json: $.objects[0].position: expected an array of 3 numbers, got an array "
                 "of 2"},
        BadScene{"record enum", R"({"records": {"s": {"type": "TestSettings", "flavor": "sour"}}})",
                 "test.json: $.records.s.flavor: expected one of \"plain\", \"salty\", \"sweet\", "
                 "got the string \"sour\""},
        BadScene{"record reference",
                 R"({"records": {"s": {"type": "TestSettings", "other": "t"}}})",
                 "test.json: $.records.s.other: no record with id \"t\""},
        BadScene{"record invariant", R"({"records": {"s": {"type": "TestSettings", "count": -1}}})",
                 "test.json: $.records.s.count: must not be negative"},
        BadScene{"nested value",
                 R"({"records": {"s": {"type": "TestSettings", "nested": {"depth": "deep"}}}})",
                 "test.json: $.records.s.nested.depth: expected an integer, got the string "
                 "\"deep\""},
        BadScene{"template name", R"({"objects": [{"template": "rokc"}]})",
                 "test.json: $.objects[0].template: no template named \"rokc\""},
        BadScene{"inside a template",
                 R"({"templates": {"rock": {"name": "Rock", "components": [{"type": "Announcer",
                     "startValue": "x"}]}}})",
                 "test.json: $.templates.rock.components[0].startValue: expected an integer, got "
                 "the string \"x\""},
        BadScene{"override path",
                 R"({"templates": {"rock": {"name": "Rock"}},
                     "objects": [{"template": "rock", "overrides": {"Model": {"active": false}}}]})",
                 "test.json: $.objects[0].overrides.Model: the copy has no object at \"Model\""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "top-level member" becomes
        // "top_level_member".
        std::string name = info.param.what;
        for (char& c : name) {
            // The cast keeps bytes above 127 from reaching isalnum as negative numbers, for which
            // it is undefined.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Objects `depth` deep, each the only child of the one before.
std::string Nested(int depth) {
    // All levels are opened first and closed afterwards, so no recursion is needed even for 100000
    // of them. A depth of 2 gives {"objects": [{"name": "N", "children": [{"name": "N",
    // "children": []}]}]}, with an empty list in the innermost object.
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) {
        scene += R"({"name": "N", "children": [)";
    }
    for (int i = 0; i < depth; ++i) {
        scene += "]}";
    }
    return scene + "]}";
}

TEST(SceneLoad, DeepNestingIsOneErrorWithAShortenedPath) {
    // The limit itself is still allowed; the first case below is one deeper and must fail.
    EXPECT_EQ(LoadErrors(Nested(engine::scene::MAX_OBJECT_DEPTH)), std::vector<std::string>{});
    struct Case {
        int depth;
        const char* error;
    };
    // Two separate limits are met. Each object adds two JSON levels, itself and its "children"
    // array, so 257 objects make about 516 levels: too many objects, but well under the 1024
    // levels. With 100000 objects the level limit applies instead. The first text spells out 256,
    // so it has to change along with MAX_OBJECT_DEPTH.
    for (const Case c :
         {Case{engine::scene::MAX_OBJECT_DEPTH + 1, "objects nest more than 256 deep"},
          Case{100'000, "nests deeper than 1024 levels of arrays and objects"}}) {
        SCOPED_TRACE(c.depth);
        const auto errors = LoadErrors(Nested(c.depth));
        ASSERT_EQ(errors.size(), 1u);
        // A search limited to position 0 tests the beginning of the message: the shortened path
        // must keep its first steps.
        EXPECT_EQ(errors[0].rfind("test.json: $.objects[0].children[0].children[0]", 0), 0u)
            << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // Each ".children[0]" takes 12 characters, so 256 of them would fill 3072; staying under
        // 300 shows that the path was cut.
        EXPECT_LT(errors[0].size(), 300u) << errors[0];
    }
}

TEST(SceneLoad, ReportsEveryErrorAtOnce) {
    // Four faults on two objects: an unknown component type, an unknown field, an empty name and a
    // layer of 40. None of them may hide the others, neither within one object nor from one object
    // to the next.
    const auto errors = LoadErrors(R"({"objects": [
        {"name": "A", "components": [{"type": "Nope"}, {"type": "Announcer", "x": 1}]},
        {"name": "", "layer": 40}]})");
    EXPECT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
}

TEST(SceneLoad, ReadsFieldsRecordsAndReferences) {
    RuntimeFixture fixture(TestRegistry());
    // Record "a" refers to "b", which is listed after it, and the Linker names a child of its own
    // object, so references have to work whatever the order in the text.
    fixture.Load(R"({
      "records": {
        "a": {"type": "TestSettings", "count": 4, "speed": 2.5, "enabled": true, "label": "hi",
              "flavor": "sweet", "offset": [1, 2, 3], "list": [5, 6], "nested": {"depth": 2},
              "other": "b"},
        "b": {"type": "TestSettings"}},
      "objects": [
        {"name": "Root", "position": [1, 0, 0], "children": [
          {"name": "Child", "position": [0, 2, 0]}],
         "components": [{"type": "Linker", "target": "./Child", "anchor": "Root/Child",
                         "points": [".", "./Child"], "ratio": 3}]}]})");
    auto* doc = fixture.runtime().sceneDocument();
    auto* a = dynamic_cast<TestSettings*>(doc->FindRecord("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, 4);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_TRUE(a->enabled);
    EXPECT_EQ(a->flavor, testing_support::Flavor::sweet);
    EXPECT_EQ(a->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(a->list, (std::vector<int>{5, 6}));
    EXPECT_EQ(a->nested.depth, 2);
    // A record reference is a pointer to the document's own record, not to a copy of it.
    EXPECT_EQ(a->other, doc->FindRecord("b"));

    auto& linker = fixture.Get<Linker>("Root");
    engine::SceneObject& child = fixture.Object("Root/Child");
    // "./Child" starts at Root and "Root/Child" at the top of the scene, and both lead to the same
    // object. The field decides what is stored: `target` takes the object, while `anchor` and
    // `points` take its transform.
    EXPECT_EQ(linker.target, &child);
    EXPECT_EQ(linker.anchor, &child.transform());
    ASSERT_EQ(linker.points.size(), 2u);
    EXPECT_EQ(linker.points[0], &fixture.Object("Root").transform());
    // This is the world position: Root's (1, 0, 0) plus the child's local (0, 2, 0), as Root is
    // neither turned nor scaled.
    EXPECT_EQ(child.transform().position(), glm::vec3(1, 2, 0));
}

TEST(SceneLoad, TemplateCopiesTakeOverridesAndLocalReferences) {
    RuntimeFixture fixture(TestRegistry());
    // Both copies share one template whose Linker points at "./Model". Members such as the
    // position are given on the copy itself, while values deeper inside go through "overrides", by
    // object path and then by component type.
    fixture.Load(R"({
      "templates": {"rock": {"name": "Rock", "children": [
          {"name": "Model", "components": [{"type": "Announcer", "startValue": 1}]}],
        "components": [{"type": "Linker", "target": "./Model"}]}},
      "objects": [
        {"template": "rock", "name": "Rock A", "position": [5, 0, 0]},
        {"template": "rock", "name": "Rock B",
         "overrides": {"Model": {"active": false, "Announcer": {"startValue": 9}}}}]})");
    auto& a = fixture.Get<Linker>("Rock A");
    auto& b = fixture.Get<Linker>("Rock B");
    // Each copy must point at its own Model; a reference shared with the template or with the
    // other copy would fail one of these two lines.
    EXPECT_EQ(a.target, &fixture.Object("Rock A/Model"));
    EXPECT_EQ(b.target, &fixture.Object("Rock B/Model"));
    // The override replaces the template's value of 1 in this copy.
    EXPECT_EQ(fixture.Get<testing_support::Announcer>("Rock B/Model").startValue, 9);
    EXPECT_FALSE(fixture.Object("Rock B/Model").activeSelf());
    EXPECT_EQ(fixture.Object("Rock A").transform().position(), glm::vec3(5, 0, 0));

    // A copy made at run time is live at once, with its own objects.
    const auto* tpl = fixture.runtime().sceneDocument()->FindTemplate("rock");
    engine::SceneObject& copy = tpl->Instantiate(&fixture.Object("Rock A").transform());
    EXPECT_TRUE(copy.activeInHierarchy());
    // The target's parent is the new copy, so the reference leads to the Model made with it and
    // not to the one under Rock A, which has the same name.
    EXPECT_EQ(copy.GetComponent<Linker>()->target->transform().parent(), &copy.transform());
    EXPECT_EQ(copy.transform().parent(), &fixture.Object("Rock A").transform());
}

}  // namespace

namespace {

TEST(SceneLoad, InvariantErrorsOfLaterRootsPointAtTheirOwnComponent) {
    // The first root is valid and has a component too. It is there so that a path counted from the
    // wrong root, or through the components of both roots together, would not give the expected
    // indices.
    const auto errors = LoadErrors(R"({"objects": [
        {"name": "A", "components": [{"type": "Linker"}]},
        {"name": "B", "components": [{"type": "Linker"}, {"type": "Guarded", "limit": -1}]}]})");
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // Guarded is the second component of the second object, hence index 1 in both places.
    EXPECT_EQ(errors[0], "test.json: $.objects[1].components[1].limit: must not be negative");
}

}  // namespace

namespace {

// A run-time copy comes from the compiled prototype: its values, its own references, and what it
// receives from the scope it is made under; it leaves nothing else in the scene.
TEST(SceneLoad, RunTimeCopiesComeFromThePrototypeAndAreComposedWhereTheyAreMade) {
    RuntimeFixture fixture(TestRegistry());
    // Rock is a scope with an installer of its own and an Announcer on Drum, while Field offers
    // another Announcer outside it. What a Listener receives therefore shows which scope its copy
    // was composed in.
    fixture.Load(R"({
      "templates": {"ear": {"name": "Ear", "children": [
          {"name": "Model", "active": false,
           "components": [{"type": "Linker", "target": "Rock", "ratio": 2.5,
                           "points": ["./Model", "Rock/Drum"]}]}],
        "components": [{"type": "Listener"}, {"type": "Linker", "target": "./Model"}]}},
      "objects": [
        {"name": "Rock", "scope": true, "components": [{"type": "TreeInstaller"}],
         "children": [{"name": "Drum", "components": [{"type": "Announcer"}]}]},
        {"name": "Field", "components": [{"type": "TestInstaller", "announcer": "Field"},
                                         {"type": "Announcer"}]}]})");
    const auto* tpl = fixture.runtime().sceneDocument()->FindTemplate("ear");
    // Counted before the copies are made. Each copy has two objects, Ear and Model, so two copies
    // must add exactly 4; anything more would be a leftover of the copying.
    const std::size_t objects = fixture.world().scene().objectCount();
    engine::SceneObject& inRock = tpl->Instantiate(&fixture.Object("Rock").transform());
    // With no parent the copy becomes a root of the scene, outside Rock's scope.
    engine::SceneObject& atRoot = tpl->Instantiate(nullptr);
    EXPECT_EQ(fixture.world().scene().objectCount(), objects + 4);

    // The same template gives different results: under Rock the Listener receives Drum's
    // Announcer, at the root the one on Field.
    EXPECT_EQ(inRock.GetComponent<testing_support::Listener>()->announcer,
              &fixture.Get<testing_support::Announcer>("Rock/Drum"));
    EXPECT_EQ(atRoot.GetComponent<testing_support::Listener>()->announcer,
              &fixture.Get<testing_support::Announcer>("Field"));
    const auto& model = *inRock.transform().Find("Model")->gameObject().GetComponent<Linker>();
    EXPECT_EQ(inRock.GetComponent<Linker>()->target,
              &inRock.transform().Find("Model")->gameObject());
    EXPECT_EQ(model.ratio, 2.5f);
    ASSERT_EQ(model.points.size(), 2u);
    // This Linker sits on Model itself, yet "./Model" finds Model: inside a template "./" starts
    // at the template's root, not at the object that holds the component.
    EXPECT_EQ(model.points[0], inRock.transform().Find("Model"));
    // A path without "./" leads out of the template into the scene, so it reaches the existing
    // Drum.
    EXPECT_EQ(model.points[1], &fixture.Object("Rock/Drum").transform());
    // Model keeps the inactive state its template gives it, while the copy as a whole is active.
    EXPECT_FALSE(inRock.transform().Find("Model")->gameObject().activeSelf());
    EXPECT_TRUE(inRock.activeInHierarchy());
}

TEST(SceneLoad, ATemplateWhoseReferencesCannotBeDeliveredIsRefusedAtLoad) {
    // The scene makes no copy of "ear" and has no object that could provide an Announcer. The load
    // must fail all the same, rather than the first copy made later.
    RuntimeFixture fixture(TestRegistry());
    try {
        fixture.Load(
            R"({"templates": {"ear": {"name": "Ear", "components": [{"type": "Listener"}]}},
                         "objects": []})");
        // FAIL returns from the test instead of throwing, so the handler below does not take it
        // for the expected error.
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        // Only the part naming the template, the component and its object is fixed; the rest of
        // the message may change without breaking the test.
        EXPECT_NE(std::string(e.what()).find("$.templates.ear: Listener on 'Ear'"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
