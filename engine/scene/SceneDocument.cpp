/*
 * Loads a scene file into a SceneDocument, building its objects in the given World. Load reads the
 * file and passes its text to FromText, which parses it, applies overrides, then takes templates,
 * records and objects in that order. Object references are resolved once the objects exist, and
 * templates are then compiled into prototypes in a World of their own. Value checks come last,
 * when fields and references are filled in. Most problems gather in one error list that is thrown
 * at the end, and lookups that miss here continue in the parent document.
 */
#include "engine/scene/SceneDocument.h"

#include <algorithm>

#include "engine/core/RegularFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/di/Installer.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/DataOverrides.h"
#include "engine/scene/DocumentBuilder.h"
#include "engine/scene/Fields.h"
#include "engine/scene/KeyLists.h"
#include "engine/scene/ParseJson.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoadError.h"

namespace engine::scene {
namespace {

// Scene and project files beyond this size are refused rather than parsed.
constexpr std::size_t SCENE_FILE_LIMIT = std::size_t{8} << 20;

// Read failures are rethrown as SceneLoadError, so callers handle them the same way as errors in
// the data.
std::string ReadSceneFile(const std::filesystem::path& file) {
    try {
        return ReadRegularFile(file, SCENE_FILE_LIMIT, "scene file");
    } catch (const FileReadError& e) {
        throw SceneLoadError({e.what()});
    }
}

// Whether a tree holds an installer or a component that receives references.
bool TakesPartInComposition(SceneObject& root, const Registry& registry) {
    bool found = false;
    ForEachDepthFirst({&root}, [&](SceneObject& object) {
        for (const auto& c : object.components()) {
            // Null for a component whose type is not registered; such a component can then count
            // only by being an installer.
            const TypeInfo* info = registry.Find(*c);
            found = found || dynamic_cast<const di::Installer*>(c.get()) != nullptr ||
                    (info != nullptr &&
                     std::any_of(info->fields.begin(), info->fields.end(), [](const FieldInfo& f) {
                         return f.kind != FieldInfo::Kind::Authored;
                     }));
        }
    });
    return found;
}

}  // namespace

// The registry, world and parent are kept by reference or pointer, not owned, so they have to
// outlive the document.
SceneDocument::SceneDocument(std::string file, const Registry& registry, World& world,
                             const SceneDocument* parent)
    : file_(std::move(file)), registry_(registry), world_(world), parent_(parent) {}

SceneDocument::~SceneDocument() = default;

// The document's own records are searched first, so an id defined both here and in the parent
// gives the one defined here.
Record* SceneDocument::FindRecord(std::string_view id) const {
    if (auto it = recordsById_.find(id); it != recordsById_.end()) {
        return it->second;
    }
    return parent_ != nullptr ? parent_->FindRecord(id) : nullptr;
}

// Follows the same order as FindRecord: a template here hides one of the same name in the parent.
const Template* SceneDocument::FindTemplate(std::string_view name) const {
    if (auto it = templates_.find(name); it != templates_.end()) {
        return it->second.get();
    }
    return parent_ != nullptr ? parent_->FindTemplate(name) : nullptr;
}

std::unique_ptr<SceneDocument> SceneDocument::Load(const std::filesystem::path& file,
                                                   const Registry& registry, World& world,
                                                   const SceneDocument* parent) {
    auto doc = FromText(ReadSceneFile(file), file.string(), registry, world, parent);
    // Inserted at the front so that the scene file comes before any source already listed.
    doc->sources_.insert(doc->sources_.begin(), file);
    return doc;
}

std::optional<std::filesystem::path> SceneDocument::ProjectOf(const std::filesystem::path& file) {
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object, so the result is nullopt. The syntax error is left for FromText to report with its
    // path. A file that cannot be read still throws.
    const Json j = Json::parse(ReadSceneFile(file), nullptr, false);
    if (!j.is_object() || !j.contains("project") || !j["project"].is_string()) {
        return std::nullopt;
    }
    const std::string named = j["project"].get<std::string>();
    // The name is relative to the scene file's folder: "../game.json" named in "levels/cave.json"
    // gives "levels/../game.json". An absolute name replaces the folder.
    std::filesystem::path project = file.parent_path() / named;
    // With the error code overload a missing path simply counts as not being a folder, so it is
    // returned and fails only when someone opens it.
    if (std::error_code ec; std::filesystem::is_directory(project, ec)) {
        throw SceneLoadError({file.string() + ": $.project: \"" + Shortened(named) +
                              "\" is a folder, not a project file"});
    }
    return project;
}

std::unique_ptr<SceneDocument> SceneDocument::FromText(std::string_view text, std::string label,
                                                       const Registry& registry, World& world,
                                                       const SceneDocument* parent) {
    std::unique_ptr<SceneDocument> doc(new SceneDocument(label, registry, world, parent));
    std::vector<std::string> errors;
    Json j = ParseJson(text, label);
    // Applied before anything reads the JSON, so overridden values go through the same checks as
    // written ones. Nothing may change j after this, since recordData keeps pointers into it.
    if (DataOverrides* overrides = world.Find<DataOverrides>()) {
        overrides->Apply(j, label);
    }
    ReadContext ctx(*doc, label, errors, doc->warnings_);
    if (!j.is_object()) {
        ctx.Error("expected an object with \"records\", \"templates\" and \"objects\", got " +
                  DescribeJson(j));
        // Nothing further can be read from a value that is not an object, so this case does not
        // wait for the collected throw at the end.
        throw SceneLoadError(errors);
    }
    constexpr std::string_view TOP_KEYS[] = {"name", "project", "records", "templates", "objects"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!OneOf(it.key(), TOP_KEYS)) {
            auto g = ctx.Member(it.key());
            ctx.Error("unknown member of a scene file (members: " + List(TOP_KEYS) + ")");
        }
    }
    // The default name comes from the label, "levels/cave.json" giving "cave", and a "name" member
    // replaces it.
    doc->name_ = std::filesystem::path(label).stem().string();
    if (auto it = j.find("name"); it != j.end()) {
        auto g = ctx.Member("name");
        ReadValue(*it, doc->name_, ctx);
    }
    // Only the type is checked here; ProjectOf is what turns the value into a path.
    if (auto it = j.find("project"); it != j.end() && !it->is_string()) {
        auto g = ctx.Member("project");
        ctx.Error("expected the path of a project file, got " + DescribeJson(*it));
    }

    // Templates first (records and objects name them), then records, then objects.
    if (auto it = j.find("templates"); it != j.end()) {
        auto g = ctx.Member("templates");
        if (!it->is_object()) {
            ctx.Error("expected an object {\"name\": object}, got " + DescribeJson(*it));
        } else {
            for (auto t = it->begin(); t != it->end(); ++t) {
                // Templates are stored as JSON for now. They are registered before anything else
                // is read so that a lookup by name succeeds, and their contents are compiled
                // further down.
                auto tpl = std::make_unique<Template>();
                tpl->document_ = doc.get();
                tpl->name_ = t.key();
                tpl->json_ = t.value();
                doc->templates_[t.key()] = std::move(tpl);
            }
        }
    }
    // Pairs a record's JSON with the record for the later passes. The raw pointers stay valid
    // while records_ grows, because the vector moves the owning pointers and not the records.
    std::vector<std::pair<const Json*, Record*>> recordData;
    if (auto it = j.find("records"); it != j.end()) {
        auto g = ctx.Member("records");
        if (!it->is_object()) {
            ctx.Error("expected an object {\"id\": record}, got " + DescribeJson(*it));
        } else {
            for (auto r = it->begin(); r != it->end(); ++r) {
                auto gr = ctx.Member(r.key());
                const Json& rj = r.value();
                if (!rj.is_object() || !rj.contains("type") || !rj["type"].is_string()) {
                    ctx.Error("expected a record {\"type\": name, fields...}, got " +
                              DescribeJson(rj));
                    continue;
                }
                const TypeInfo* info = registry.Find(rj["type"].get<std::string>());
                // A name registered for a component is found too but has no createRecord, so it is
                // refused as a record type.
                if (info == nullptr || !info->createRecord) {
                    auto gt = ctx.Member("type");
                    ctx.Error("unknown record type " + Shortened(rj["type"].dump()));
                    continue;
                }
                auto record = info->createRecord();
                record->SetId(r.key());
                doc->recordsById_[r.key()] = record.get();
                recordData.emplace_back(&rj, record.get());
                doc->records_.push_back(std::move(record));
            }
            // Fields are read in a second pass, once the records exist under their ids. A record
            // "a" can then point to "b" even when "b" is created after it.
            for (auto& [rj, record] : recordData) {
                auto gr = ctx.Member(record->id());
                const TypeInfo* info = registry.Find(std::type_index(typeid(*record)));
                // "type" has already been used to choose the class, so it is reserved here;
                // otherwise it would be reported as an unknown field.
                ReadFields(*rj, record, info->fields, info->name, ctx, {"type"});
            }
        }
    }

    DocumentBuilder builder(*doc, ctx, &doc->scopes_);
    if (auto it = j.find("objects"); it != j.end()) {
        auto g = ctx.Member("objects");
        if (!it->is_array()) {
            ctx.Error("expected an array of objects, got " + DescribeJson(*it));
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                auto gi = ctx.Element(i);
                // An entry that yields no object is left out of the roots, so later loops need no
                // null check.
                if (SceneObject* root = builder.BuildEntry((*it)[i], nullptr, world.scene())) {
                    doc->roots_.push_back(root);
                }
            }
        }
    }
    // Waits until the whole array is built, so an object can refer to one that comes after it.
    ctx.ResolveDeferred();

    // Every template is compiled once into its prototype, so that its errors show even if
    // nothing copies it yet; copies are made from the prototype.
    doc->prototypes_ = std::make_unique<World>();
    for (const auto& entry : doc->templates_) {
        const auto& tpl = entry.second;
        DocumentBuilder compile(*doc, ctx, &tpl->scopes_);
        if (SceneObject* root = compile.BuildTemplate(*tpl, nullptr, doc->prototypes_->scene())) {
            // The template's references are resolved before its components are checked, so the
            // checks see them filled in.
            ctx.ResolveDeferred();
            compile.CheckComponents(*root);
            tpl->prototype_ = root;
            // Must follow BuildTemplate, which is given scopes_ to fill. Scopes, an installer or a
            // received field mark the template as composed.
            tpl->composed_ = !tpl->scopes_.empty() || TakesPartInComposition(*root, registry);
            ForEachDepthFirst({root}, [&](SceneObject& object) {
                ++tpl->objectCount_;
                for (const auto& c : object.components()) {
                    // Adds one entry per component in depth-first order, null where the type is
                    // not registered, so readers of the list must allow for null.
                    tpl->types_.push_back(registry.Find(*c));
                }
            });
        }
    }

    // Runs after ResolveDeferred because a record's fields may include object references. The
    // location is spelled out since the path guards from reading have ended.
    for (const auto& [rj, record] : recordData) {
        DataCheck check(label + ": $.records." + record->id(), errors, doc->warnings_);
        record->CheckSceneData(check);
    }
    for (SceneObject* root : doc->roots_) {
        builder.CheckComponents(*root);
    }
    // Warnings do not stop the load; they stay in the document. Errors from the passes above are
    // thrown together, so one attempt shows them all.
    if (!errors.empty()) {
        throw SceneLoadError(errors);
    }
    return doc;
}

}  // namespace engine::scene
