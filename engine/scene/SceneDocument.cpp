#include "engine/scene/SceneDocument.h"

#include <algorithm>

#include "engine/core/RegularFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/di/Installer.h"
#include "engine/scene/ComposedScene.h"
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

// Whether a tree holds an installer or a component that receives references.
bool TakesPartInComposition(SceneObject& root, const Registry& registry) {
    bool found = false;
    ForEachDepthFirst({&root}, [&](SceneObject& object) {
        for (const auto& c : object.components()) {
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

SceneDocument::SceneDocument(std::string file, const Registry& registry, World& world,
                             const SceneDocument* parent)
    : file_(std::move(file)), registry_(registry), world_(world), parent_(parent) {}

SceneDocument::~SceneDocument() = default;

Record* SceneDocument::FindRecord(std::string_view id) const {
    if (auto it = recordsById_.find(id); it != recordsById_.end()) {
        return it->second;
    }
    return parent_ != nullptr ? parent_->FindRecord(id) : nullptr;
}

const Template* SceneDocument::FindTemplate(std::string_view name) const {
    if (auto it = templates_.find(name); it != templates_.end()) {
        return it->second.get();
    }
    return parent_ != nullptr ? parent_->FindTemplate(name) : nullptr;
}

std::unique_ptr<SceneDocument> SceneDocument::Load(const std::filesystem::path& file,
                                                   const Registry& registry, World& world,
                                                   const SceneDocument* parent) {
    return FromComposed(ComposedScene::FromFile(file), file.string(), registry, world, parent);
}

std::optional<std::filesystem::path> SceneDocument::ProjectOf(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadRegularFile(file, SCENE_FILE_LIMIT, "scene file");
    } catch (const FileReadError& e) {
        throw SceneLoadError({e.what()});
    }
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("project") || !j["project"].is_string()) {
        return std::nullopt;
    }
    const std::string named = j["project"].get<std::string>();
    std::filesystem::path project = file.parent_path() / named;
    if (std::error_code ec; std::filesystem::is_directory(project, ec)) {
        throw SceneLoadError({file.string() + ": $.project: \"" + Shortened(named) +
                              "\" is a folder, not a project file"});
    }
    return project;
}

std::unique_ptr<SceneDocument> SceneDocument::FromText(std::string_view text, std::string label,
                                                       const Registry& registry, World& world,
                                                       const SceneDocument* parent) {
    ComposedScene scene = ComposedScene::FromText(text, label);
    return FromComposed(std::move(scene), std::move(label), registry, world, parent);
}

std::unique_ptr<SceneDocument> SceneDocument::FromComposed(ComposedScene scene, std::string label,
                                                           const Registry& registry, World& world,
                                                           const SceneDocument* parent) {
    std::unique_ptr<SceneDocument> doc(new SceneDocument(label, registry, world, parent));
    doc->sources_ = std::move(scene.sources);
    std::vector<std::string> errors;
    // The whole scene, every file composed, is in place here: values set from outside go in
    // before anything reads it.
    Json& j = scene.json;
    if (DataOverrides* overrides = world.Find<DataOverrides>()) {
        overrides->Apply(j, label);
    }
    ReadContext ctx(*doc, label, errors, doc->warnings_);
    doc->name_ = std::filesystem::path(label).stem().string();
    if (auto it = j.find("name"); it != j.end()) {
        auto g = ctx.Member("name");
        ReadValue(*it, doc->name_, ctx);
    }
    if (auto it = j.find("project"); it != j.end() && !it->is_string()) {
        auto g = ctx.Member("project");
        ctx.Error("expected the path of a project file, got " + DescribeJson(*it));
    }

    // Templates first (records and objects name them), then records, then objects.
    // The composed parts have the right shapes unless something changed them since.
    for (const auto& [member, shape] : {std::pair{"templates", "an object {\"name\": object}"},
                                        std::pair{"records", "an object {\"id\": record}"},
                                        std::pair{"objects", "an array of objects"}}) {
        auto it = j.find(member);
        if (it != j.end() &&
            !(std::string_view(member) == "objects" ? it->is_array() : it->is_object())) {
            auto g = ctx.Member(member);
            ctx.Error(std::string("expected ") + shape + ", got " + DescribeJson(*it));
            throw SceneLoadError(errors);
        }
    }
    if (auto it = j.find("templates"); it != j.end()) {
        for (auto t = it->begin(); t != it->end(); ++t) {
            auto tpl = std::make_unique<Template>();
            tpl->document_ = doc.get();
            tpl->name_ = t.key();
            tpl->json_ = t.value();
            tpl->origin_ = scene.OriginOf("templates", t.key());
            if (auto abstract = tpl->json_.find("abstract");
                tpl->json_.is_object() && abstract != tpl->json_.end()) {
                auto at = ctx.At(tpl->origin_.file, tpl->origin_.path + ".abstract");
                ReadValue(*abstract, tpl->abstract_, ctx);
                tpl->json_.erase("abstract");
            }
            doc->templates_[t.key()] = std::move(tpl);
        }
    }
    std::vector<std::pair<const Json*, Record*>> recordData;
    if (auto it = j.find("records"); it != j.end()) {
        for (auto r = it->begin(); r != it->end(); ++r) {
            const ComposedScene::Origin origin = scene.OriginOf("records", r.key());
            auto gr = ctx.At(origin.file, origin.path);
            const Json& rj = r.value();
            if (!rj.is_object() || !rj.contains("type") || !rj["type"].is_string()) {
                ctx.Error("expected a record {\"type\": name, fields...}, got " + DescribeJson(rj));
                continue;
            }
            const TypeInfo* info = registry.Find(rj["type"].get<std::string>());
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
        for (auto& [rj, record] : recordData) {
            const ComposedScene::Origin origin = scene.OriginOf("records", record->id());
            auto gr = ctx.At(origin.file, origin.path);
            const TypeInfo* info = registry.Find(std::type_index(typeid(*record)));
            ReadFields(*rj, record, info->fields, info->name, ctx, {"type"});
        }
    }

    DocumentBuilder builder(*doc, ctx, &doc->scopes_);
    if (auto it = j.find("objects"); it != j.end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const ComposedScene::Origin origin = scene.OriginOf(i);
            auto at = ctx.At(origin.file, origin.path);
            if (SceneObject* root = builder.BuildEntry((*it)[i], nullptr, world.scene())) {
                doc->roots_.push_back(root);
            }
        }
    }
    ctx.ResolveDeferred();

    // Every template is compiled once into its prototype, so that its errors show even if
    // nothing copies it yet; copies are made from the prototype.
    doc->prototypes_ = std::make_unique<World>();
    for (const auto& entry : doc->templates_) {
        const auto& tpl = entry.second;
        if (tpl->abstract_) {
            continue;
        }
        DocumentBuilder compile(*doc, ctx, &tpl->scopes_);
        if (SceneObject* root = compile.BuildTemplate(*tpl, nullptr, doc->prototypes_->scene())) {
            ctx.ResolveDeferred();
            compile.CheckComponents(*root);
            tpl->prototype_ = root;
            tpl->composed_ = !tpl->scopes_.empty() || TakesPartInComposition(*root, registry);
            ForEachDepthFirst({root}, [&](SceneObject& object) {
                ++tpl->objectCount_;
                for (const auto& c : object.components()) {
                    tpl->types_.push_back(registry.Find(*c));
                }
            });
        }
    }

    for (const auto& [rj, record] : recordData) {
        const ComposedScene::Origin origin = scene.OriginOf("records", record->id());
        DataCheck check(origin.file + ": " + origin.path, errors, doc->warnings_);
        record->CheckSceneData(check);
    }
    for (SceneObject* root : doc->roots_) {
        builder.CheckComponents(*root);
    }
    if (!errors.empty()) {
        throw SceneLoadError(errors);
    }
    return doc;
}

}  // namespace engine::scene
