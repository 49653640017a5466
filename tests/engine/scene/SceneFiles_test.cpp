/*
 * Checks how a scene spread over several files is loaded, which errors it reports and how
 * templates derive from a base. The error table writes small sets of files into a temporary
 * folder, loads main.json from there and compares the complete list of messages. A second test
 * follows the order in which included files are read and their objects added. The last one
 * compiles derived templates next to hand-written full versions and walks both prototypes in step
 * with ExpectSameTree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/TypeInfo.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTypes.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::scene::SceneDocument;
using testing_support::Announcer;
using testing_support::Guarded;
using testing_support::Linker;
using testing_support::TempDir;
using testing_support::TestRegistry;

// A scene's files, by path inside its folder; "main.json" is the scene's own. A text "link:PATH"
// makes the file a symbolic link to PATH.
using Files = std::map<std::string, std::string>;

// The map hands the files over sorted by path, not in the order a test lists them. That does no
// harm here: parent folders are made for each file as it comes, and a symbolic link may be created
// whether or not its target exists.
void Write(const fs::path& folder, const Files& files) {
    for (const auto& [name, text] : files) {
        fs::create_directories((folder / name).parent_path());
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; "link:" further inside a file's text leaves it an ordinary file.
        if (text.rfind("link:", 0) == 0) {
            fs::create_symlink(text.substr(5), folder / name);
        } else {
            // The stream is a temporary, so it is flushed and closed at the end of this statement
            // and the loader later finds the complete text on disk.
            std::ofstream(folder / name) << text;
        }
    }
}

// `text` with every "DIR" replaced by `dir`.
std::string At(std::string text, const std::string& dir) {
    // The search resumes behind the inserted folder, so a folder whose own name contains "DIR" is
    // not replaced again, which would never end. With "DIR/a.json" and "/tmp/x", the match at 0 is
    // replaced and the search goes on from 6.
    for (auto pos = text.find("DIR"); pos != std::string::npos; pos = text.find("DIR", pos)) {
        text.replace(pos, 3, dir);
        pos += dir.size();
    }
    return text;
}

// One row of the error table: the files to write and what loading them must report.
struct BadFiles {
    // Shown when the case fails and also turned into the test's name, so it must stay unique once
    // its punctuation has become underscores.
    const char* what;
    Files files;
    // The full list in the order reported, with "DIR" standing for the temporary folder, whose
    // path is not known until the test runs.
    std::vector<std::string> errors;
};

// GoogleTest finds this function through the namespace of BadFiles, so it has to stay in the same
// one; otherwise a failing case would be printed as raw bytes.
void PrintTo(const BadFiles& bad, std::ostream* os) {
    *os << bad.what;
}

class SceneFileErrors : public ::testing::TestWithParam<BadFiles> {};

// Each problem is reported in the file it is in, at its JSON path there, and names what it is.
TEST_P(SceneFileErrors, NameTheFileAndThePathWhereTheyAre) {
    TempDir dir;
    // Write makes "sub" only for cases that put a file in it. The "folder" case includes "sub"
    // itself and has no such file, so the folder is made here for all of them.
    fs::create_directories(dir.Path() / "sub");
    Write(dir.Path(), GetParam().files);
    engine::World world;
    std::vector<std::string> errors;
    // A load that succeeds leaves `errors` empty. Each row expects at least one message, so an
    // unexpected success fails the comparison at the end; an exception of another type is not
    // caught here and fails the test by itself.
    try {
        SceneDocument::Load(dir.Path() / "main.json", TestRegistry(), world);
    } catch (const engine::scene::SceneLoadError& e) {
        errors = e.errors();
    }
    std::vector<std::string> expected;
    for (const std::string& e : GetParam().errors) {
        expected.push_back(At(e, dir.Path().string()));
    }
    // Comparing whole lists also catches a message too many or a changed order, such as a second
    // error that merely follows from the first.
    EXPECT_EQ(errors, expected);
}

// A member without its enclosing braces, to be spliced into a "templates" object: the text before
// it opens {"templates": { and the text after it closes both braces. Its root is called "R" and
// has one child, "Body"; the rows for missing children and components quote these names in their
// expected messages.
const std::string TREE = R"("tree": {"name": "R", "components": [{"type": "Announcer"}],
                                     "children": [{"name": "Body"}]})";

// The place a message names follows from the reading order. Included files come before the file's
// own content, so for a record in two files the one in main.json counts as the second and is
// reported. A cycle of bases is reported at the link that closes it, once from each start: from a,
// the base of b leads back to a, giving "a -> b -> a" at b. Columns count from 1, so the stray
// brace in {"objects": [} is at column 14.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileErrors,
    ::testing::Values(
        BadFiles{"missing include",
                 {{"main.json", R"({"include": ["gone.json"]})"}},
                 {"DIR/main.json: $.include[0]: \"gone.json\" does not exist (looked for "
                  "DIR/gone.json)"}},
        BadFiles{"folder",
                 {{"main.json", R"({"include": ["sub"]})"}},
                 {"DIR/main.json: $.include[0]: \"sub\" is a folder, not a scene file"}},
        BadFiles{"escape by ..",
                 {{"main.json", R"({"include": ["sub/../../x.json"]})"}},
                 {"DIR/main.json: $.include[0]: \"sub/../../x.json\" leads outside the scene's "
                  "folder"}},
        BadFiles{"link out of the folder",
                 {{"main.json", R"({"include": ["sub/out.json"]})"},
                  {"sub/out.json", "link:/etc/passwd"}},
                 {"DIR/main.json: $.include[0]: \"sub/out.json\" leads outside the scene's "
                  "folder"}},
        BadFiles{"absolute path",
                 {{"main.json", R"({"include": ["/etc/hosts"]})"}},
                 {"DIR/main.json: $.include[0]: \"/etc/hosts\" is an absolute path (included "
                  "files are named relative to the file that includes them)"}},
        BadFiles{"included twice",
                 {{"main.json", R"({"include": ["a.json", "sub/b.json"]})"},
                  {"a.json", "{}"},
                  {"sub/b.json", R"({"include": ["c.json"]})"},
                  {"sub/c.json", R"({"include": ["../a.json"]})"}},
                 {"DIR/sub/c.json: $.include[0]: \"../a.json\" is already included at "
                  "DIR/main.json: $.include[0]"}},
        BadFiles{"the same file twice",
                 {{"main.json", R"({"include": ["a.json", "sub/b.json"]})"},
                  {"a.json", "{}"},
                  {"sub/b.json", R"({"include": ["c.json", "c.json"]})"},
                  {"sub/c.json", "{}"}},
                 {"DIR/sub/b.json: $.include[1]: \"c.json\" is already included at "
                  "DIR/sub/b.json: $.include[0]"}},
        BadFiles{"cycle",
                 {{"main.json", R"({"include": ["a.json"]})"},
                  {"a.json", R"({"include": ["main.json"]})"}},
                 {"DIR/a.json: $.include[0]: \"main.json\" is already being read: the files "
                  "include each other in a cycle"}},
        BadFiles{"error inside an included file",
                 {{"main.json", R"({"include": ["sub/a.json"], "objects": [{"name": "M"}]})"},
                  {"sub/a.json", R"({"objects": [{"name": "A"},
                                     {"name": "B", "components": [{"type": "Annoucer"}]}]})"}},
                 {"DIR/sub/a.json: $.objects[1].components[0].type: unknown component type "
                  "\"Annoucer\""}},
        BadFiles{"syntax error inside an included file",
                 {{"main.json", R"({"include": ["a.json"]})"}, {"a.json", R"({"objects": [})"}},
                 {"DIR/a.json: $.objects[0]: line 1, column 14: syntax error while parsing value "
                  "- unexpected '}'; expected '[', '{', or a literal"}},
        BadFiles{
            "project named by an included file",
            {{"main.json", R"({"include": ["a.json"]})"}, {"a.json", R"({"project": "p.json"})"}},
            {"DIR/a.json: $.project: unknown member of an included scene file (members: "
             "include, records, templates, objects; the scene's own file names \"name\" and "
             "\"project\")"}},
        BadFiles{"record in two files",
                 {{"main.json", R"({"include": ["a.json"],
                                    "records": {"s": {"type": "TestSettings"}}})"},
                  {"a.json", R"({"records": {"s": {"type": "TestSettings"}}})"}},
                 {"DIR/main.json: $.records.s: \"s\" is also in DIR/a.json at $.records.s"}},
        BadFiles{"missing base",
                 {{"main.json", R"({"templates": {"d": {"base": "nope"}}})"}},
                 {"DIR/main.json: $.templates.d.base: no template named \"nope\" to derive from"}},
        BadFiles{"bases in a cycle",
                 {{"main.json", R"({"templates": {"a": {"base": "b"}, "b": {"base": "a"}}})"}},
                 {"DIR/main.json: $.templates.b.base: templates derive from each other in a "
                  "cycle (a -> b -> a)",
                  "DIR/main.json: $.templates.a.base: templates derive from each other in a "
                  "cycle (b -> a -> b)"}},
        BadFiles{"child the base does not have",
                 {{"main.json", R"({"include": ["t.json"], "templates": {)" + TREE + "}}"},
                  {"t.json", R"({"templates": {"d": {"base": "tree",
                                 "children": [{"name": "Body"}, {"name": "Lid"}]}}})"}},
                 {"DIR/t.json: $.templates.d.children[1].name: the base gives object \"R\" no "
                  "child at \"Lid\" (a new one goes in \"addChildren\")"}},
        BadFiles{"component the base does not have",
                 {{"main.json", R"({"templates": {)" + TREE + R"(, "d": {"base": "tree",
                     "children": [{"name": "Body", "components": [{"type": "Announcer"}]}]}}})"}},
                 {"DIR/main.json: $.templates.d.children[0].components[0].type: the base gives "
                  "object \"Body\" no Announcer to change (a new one goes in \"addComponents\")"}},
        BadFiles{"second component the base does not have",
                 {{"main.json", R"({"templates": {)" + TREE + R"(, "d": {"base": "tree",
                     "components": [{"type": "Announcer"}, {"type": "Announcer"}]}}})"}},
                 {"DIR/main.json: $.templates.d.components[1].type: the base gives object \"R\" "
                  "no second Announcer to change (a new one goes in \"addComponents\")"}},
        BadFiles{"field the component does not have",
                 {{"main.json", R"({"templates": {)" + TREE + R"(, "d": {"base": "tree",
                     "components": [{"type": "Announcer", "startvalue": 2}]}}})"}},
                 {"DIR/main.json: $.templates.d.components[0].startvalue: unknown field "
                  "\"startvalue\" of Announcer (fields: startValue)"}},
        BadFiles{"a changed value checked where it was changed",
                 {{"main.json", R"({"templates": {
                     "g": {"abstract": true, "name": "G", "components": [{"type": "Guarded"}]},
                     "d": {"base": "g", "components": [{"type": "Guarded", "limit": -1}]}}})"}},
                 {"DIR/main.json: $.templates.d.components[0].limit: must not be negative"}},
        BadFiles{"copy of an abstract template",
                 {{"main.json", R"({"templates": {"b": {"abstract": true, "name": "B"}},
                                    "objects": [{"template": "b"}]})"}},
                 {"DIR/main.json: $.objects[0].template: template \"b\" is abstract: it is only "
                  "a base that templates derive from"}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
        // "escape by .." becomes "escape_by___".
        std::string name = info.param.what;
        for (char& c : name) {
            // isalnum is undefined for negative values, which a plain char may hold for bytes
            // beyond ASCII, hence the cast.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// A scene's files compose in order: the files a file includes (their own includes first), then
// its own objects; every file read is listed, the scene's own first; records and templates of
// one file are named from the others.
TEST(SceneFiles, ComposeInOrderAndListEveryFileRead) {
    TempDir dir;
    // Include paths start at the folder of the file that names them: "b.json" inside parts/a.json
    // means parts/b.json, while "c.json" in main.json lies next to it.
    Write(dir.Path(),
          {{"main.json", R"({"include": ["parts/a.json", "c.json"],
                            "objects": [{"template": "t", "name": "M"}]})"},
           {"parts/a.json", R"({"include": ["b.json"], "objects": [{"name": "A1"}, {"name": "A2"}],
                              "templates": {"t": {"name": "T", "components": [
                                  {"type": "TestInstaller", "settings": "s"}]}}})"},
           {"parts/b.json", R"({"objects": [{"name": "B"}]})"},
           {"c.json", R"({"records": {"s": {"type": "TestSettings", "count": 3}}})"}});
    engine::World world;
    auto doc = SceneDocument::Load(dir.Path() / "main.json", TestRegistry(), world);
    std::vector<std::string> names;
    for (SceneObject* root : doc->roots()) {
        names.push_back(root->name());
    }
    // parts/a.json includes b.json, so B comes before A1 and A2, and the scene's own M comes last.
    // The file c.json adds only a record and therefore no root.
    EXPECT_THAT(names, ::testing::ElementsAre("B", "A1", "A2", "M"));
    // Files are listed as they are reached, each before its own includes. That is the reverse of
    // the object order for nested files: parts/a.json stands before parts/b.json here, though B
    // came before A1.
    EXPECT_THAT(doc->sources(),
                ::testing::ElementsAre(dir.Path() / "main.json", dir.Path() / "parts/a.json",
                                       dir.Path() / "parts/b.json", dir.Path() / "c.json"));
    // Root 3 is M, the copy of template "t". The template is in parts/a.json, its copy in
    // main.json and the record "s" it refers to in c.json, which is read after the template, so
    // the reference has to be resolved across files and against the reading order.
    const auto* installer = doc->roots()[3]->GetComponent<testing_support::TestInstaller>();
    ASSERT_NE(installer, nullptr);
    ASSERT_NE(installer->settings, nullptr);
    EXPECT_EQ(installer->settings->count, 3);
}

// Everything a prototype holds that the templates below set, side by side.
void ExpectSameTree(const SceneObject& a, const SceneObject& b, const std::string& where) {
    // Adds the place in the tree to every failure reported below. The text grows with the
    // recursion: "derived" for the root, "derived/Frame B" for its children, "derived/Frame
    // B/Body" for Core.
    SCOPED_TRACE(where);
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.tag(), b.tag());
    EXPECT_EQ(a.layer(), b.layer());
    EXPECT_EQ(a.activeSelf(), b.activeSelf());
    EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
    EXPECT_EQ(a.transform().localRotation(), b.transform().localRotation());
    EXPECT_EQ(a.transform().localScale(), b.transform().localScale());
    // A fatal failure returns from this call, so the loop never indexes past the end of `b`. It
    // does not stop the callers, which go on to compare the remaining siblings.
    ASSERT_EQ(a.components().size(), b.components().size());
    for (std::size_t i = 0; i < a.components().size(); ++i) {
        const engine::Component& ca = *a.components()[i];
        const engine::Component& cb = *b.components()[i];
        // Applied to references of a polymorphic type, typeid gives the actual component type.
        // Components are compared by position, so the same ones in another order fail. It must be
        // fatal, because the reference casts below would throw on a component of another type.
        ASSERT_EQ(typeid(ca), typeid(cb)) << i;
        EXPECT_EQ(ca.enabled(), cb.enabled()) << i;
        // The pointer cast is a probe that gives null for other types. Only the fields that the
        // templates in this test set are compared, so a template using a further field or
        // component type needs its own check here, or a difference would go unnoticed.
        if (const auto* x = dynamic_cast<const Announcer*>(&ca)) {
            EXPECT_EQ(x->startValue, dynamic_cast<const Announcer&>(cb).startValue) << i;
        }
        if (const auto* x = dynamic_cast<const Guarded*>(&ca)) {
            EXPECT_EQ(x->limit, dynamic_cast<const Guarded&>(cb).limit) << i;
        }
        if (const auto* x = dynamic_cast<const Linker*>(&ca)) {
            const auto& y = dynamic_cast<const Linker&>(cb);
            EXPECT_EQ(x->ratio, y.ratio) << i;
            // Either both targets are set or neither is; otherwise the next lines would follow a
            // null pointer. The two trees consist of separate objects, so targets are compared by
            // path and not by address.
            ASSERT_EQ(x->target == nullptr, y.target == nullptr) << i;
            if (x->target != nullptr) {
                EXPECT_EQ(x->target->Path(), y.target->Path()) << i;
            }
        }
    }
    const auto& ka = a.transform().children();
    const auto& kb = b.transform().children();
    ASSERT_EQ(ka.size(), kb.size());
    for (std::size_t i = 0; i < ka.size(); ++i) {
        ExpectSameTree(ka[i]->gameObject(), kb[i]->gameObject(), where + "/" + a.name());
    }
}

// A template that derives from a base compiles to the prototype its full text would: the same
// objects in the same order, components, values, references into its own tree and scopes.
TEST(SceneFiles, ADerivedTemplateCompilesToItsFullEquivalent) {
    // A derived template's component entries meet the base's by type and by their order within
    // that type. The first Announcer entry sets nothing and keeps 1, the second turns 2 into 5,
    // and the Linker gets a new target but keeps its ratio of 0.5. A child may be named by a path,
    // as in "Body/Core", which leaves Body's own position alone. New parts go through
    // "addComponents" and "addChildren" and land behind the inherited ones, as "full" spells out.
    const std::string scene = R"({"templates": {
      "frame": {"abstract": true, "name": "Frame", "tag": "Mine", "scope": true,
        "components": [{"type": "Announcer", "startValue": 1}, {"type": "Announcer", "startValue": 2},
                       {"type": "Linker", "target": "./Body/Core", "ratio": 0.5}],
        "children": [{"name": "Body", "position": [1, 2, 3],
                      "children": [{"name": "Core", "components": [{"type": "Announcer"}]}]},
                     {"name": "Lid", "active": false}]},
      "derived": {"base": "frame", "name": "Frame B", "position": [0, 1, 0],
        "scope": {"export": ["Announcer"]},
        "components": [{"type": "Announcer"}, {"type": "Announcer", "startValue": 5},
                       {"type": "Linker", "target": "./Lid"}],
        "addComponents": [{"type": "Guarded", "limit": 3}],
        "children": [{"name": "Body/Core", "scale": [2, 2, 2],
                      "components": [{"type": "Announcer", "enabled": false}],
                      "addChildren": [{"name": "Pip"}]},
                     {"name": "Lid", "active": true, "layer": 3}],
        "addChildren": [{"name": "Tail", "components": [{"type": "Announcer", "startValue": 9}]}]},
      "twice": {"base": "derived", "children": [{"name": "Tail",
                  "components": [{"type": "Announcer", "startValue": 4}]}]},
      "full": {"name": "Frame B", "tag": "Mine", "position": [0, 1, 0],
        "scope": {"export": ["Announcer"]},
        "components": [{"type": "Announcer", "startValue": 1}, {"type": "Announcer", "startValue": 5},
                       {"type": "Linker", "target": "./Lid", "ratio": 0.5},
                       {"type": "Guarded", "limit": 3}],
        "children": [{"name": "Body", "position": [1, 2, 3],
                      "children": [{"name": "Core", "scale": [2, 2, 2],
                                    "components": [{"type": "Announcer", "enabled": false}],
                                    "children": [{"name": "Pip"}]}]},
                     {"name": "Lid", "layer": 3},
                     {"name": "Tail", "components": [{"type": "Announcer", "startValue": 9}]}]},
      "fullTwice": {"template": "full", "overrides": {"Tail": {"Announcer": {"startValue": 4}}}}
    }})";
    engine::World world;
    auto doc = SceneDocument::FromText(scene, "test.json", TestRegistry(), world);
    // An abstract template gets no prototype of its own, though "derived" still takes its content
    // from it.
    EXPECT_EQ(doc->FindTemplate("frame")->prototype(), nullptr);
    // The second pair derives twice: "twice" changes the Tail that "derived" added, from 9 to 4.
    // Its counterpart makes the same change as an override on a copy of "full", so both routes
    // must end in the same tree.
    for (const auto& [derived, full] : std::vector<std::pair<std::string, std::string>>{
             {"derived", "full"}, {"twice", "fullTwice"}}) {
        const engine::scene::Template* d = doc->FindTemplate(derived);
        const engine::scene::Template* f = doc->FindTemplate(full);
        ASSERT_NE(d->prototype(), nullptr) << derived;
        ExpectSameTree(*d->prototype(), *f->prototype(), derived);
        // Scopes belong to the template and not to the objects, so the tree walk above does not
        // see them. They are paired by index, which makes their order part of the comparison.
        ASSERT_EQ(d->scopes().size(), f->scopes().size()) << derived;
        for (std::size_t i = 0; i < d->scopes().size(); ++i) {
            EXPECT_EQ(d->scopes()[i].object->Path(), f->scopes()[i].object->Path());
            EXPECT_EQ(d->scopes()[i].exports, f->scopes()[i].exports);
        }
    }
}

}  // namespace
