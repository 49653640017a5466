#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComposedScene.h"
#include "engine/scene/Record.h"

namespace engine {
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace engine::scene {

class Composition;
class Registry;
class ReadContext;
struct TypeInfo;
class SceneDocument;

// An object that the scene data marks as the root of a scope of its own, with the types it makes
// known to the enclosing scope.
struct ScopeMark {
    SceneObject* object = nullptr;
    std::vector<const TypeInfo*> exports;
};

// A named tree of objects in a scene file that the game copies at run time (a pooled stone, a
// rock). It is compiled once at load into a prototype: a tree of objects, never live, whose
// components hold the template's field values. A copy is made from the prototype without reading
// JSON: fresh objects and components with the prototype's values, references into the tree
// following the copy ("./" paths name objects of the copy), and the references it receives
// delivered from the scope it is made under (its own scopes, if it marks any, composed like the
// scene's).
class Template {
public:
    const std::string& name() const { return name_; }
    // Builds a copy under `parent` (the scene root when null). When the scene is live the copy's
    // components are created and enabled before this returns. Throws di::CompositionError when
    // a reference cannot be delivered.
    SceneObject& Instantiate(Transform* parent = nullptr) const;

    // Where the template was written (its file, and its path there).
    const ComposedScene::Origin& origin() const { return origin_; }
    // An abstract template is only a base that others derive from: it is not compiled on its
    // own, and nothing copies it.
    bool abstract() const { return abstract_; }

    // The compiled tree and the scopes it marks; null when the template did not build.
    const SceneObject* prototype() const { return prototype_; }
    const std::vector<ScopeMark>& scopes() const { return scopes_; }

private:
    friend class SceneDocument;
    friend class DocumentBuilder;
    SceneDocument* document_ = nullptr;
    std::string name_;
    nlohmann::json json_;
    ComposedScene::Origin origin_;
    bool abstract_ = false;
    SceneObject* prototype_ = nullptr;
    std::vector<ScopeMark> scopes_;
    // Whether a copy takes part in the composition: it marks scopes, holds installers or
    // receives references.
    bool composed_ = false;
    // The prototype's objects, and the types of its components depth first.
    std::size_t objectCount_ = 0;
    std::vector<const TypeInfo*> types_;
};

// One loaded scene (or project) file: its records, templates and the objects it built.
class SceneDocument {
public:
    // Reads the file and builds its objects in `world`, not yet live. `parent` is the project
    // document whose records this one may name. Throws SceneLoadError with every error found.
    static std::unique_ptr<SceneDocument> Load(const std::filesystem::path& file,
                                               const Registry& registry, World& world,
                                               const SceneDocument* parent = nullptr);
    // The same from text; `label` stands for the file name in messages, and its folder is where
    // the files the text includes are looked for.
    static std::unique_ptr<SceneDocument> FromText(std::string_view text, std::string label,
                                                   const Registry& registry, World& world,
                                                   const SceneDocument* parent = nullptr);
    // The same from a scene already composed of its files, `label` naming it in messages: where
    // whatever changes the composed data before it is read (a designer's value overrides) does it.
    static std::unique_ptr<SceneDocument> FromComposed(ComposedScene scene, std::string label,
                                                       const Registry& registry, World& world,
                                                       const SceneDocument* parent = nullptr);
    // The project file a scene names, read without building anything (empty when none). Throws
    // SceneLoadError when the scene file cannot be read or the project it names is a folder.
    static std::optional<std::filesystem::path> ProjectOf(const std::filesystem::path& file);

    ~SceneDocument();

    const std::string& file() const { return file_; }
    // Every file read to build this document, its own first, then the files it includes in the
    // order they were read (only those when built from text): what a change on disk must be
    // watched in.
    const std::vector<std::filesystem::path>& sources() const { return sources_; }
    const std::string& name() const { return name_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    const std::vector<ScopeMark>& scopes() const { return scopes_; }
    const std::vector<std::unique_ptr<Record>>& records() const { return records_; }
    // Values that loaded as authored but are likely mistakes, one line each, naming the file and
    // the JSON path.
    const std::vector<std::string>& warnings() const { return warnings_; }
    const Registry& registry() const { return registry_; }
    World& world() const { return world_; }
    // The composition of this document's objects, while there is one.
    Composition* composition() const { return composition_; }

    Record* FindRecord(std::string_view id) const;
    const Template* FindTemplate(std::string_view name) const;
    // This document's own templates, by name.
    const std::map<std::string, std::unique_ptr<Template>, std::less<>>& templates() const {
        return templates_;
    }

private:
    friend class Template;
    friend class DocumentBuilder;
    friend class Composition;
    SceneDocument(std::string file, const Registry& registry, World& world,
                  const SceneDocument* parent);

    std::string file_;
    std::vector<std::filesystem::path> sources_;
    std::string name_;
    const Registry& registry_;
    World& world_;
    const SceneDocument* parent_;
    std::vector<std::unique_ptr<Record>> records_;
    std::map<std::string, Record*, std::less<>> recordsById_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    // Where the templates' prototypes live: a world of their own that never goes live.
    std::unique_ptr<World> prototypes_;
    Composition* composition_ = nullptr;
    std::vector<SceneObject*> roots_;
    std::vector<ScopeMark> scopes_;
    std::vector<std::string> warnings_;
};

}  // namespace engine::scene
