/*
 * Turns JSON entries into scene objects, reporting problems to the read context and carrying on
 * where it can, so one load gathers many errors. An entry is built either plainly or as a template
 * copy; a copy first builds the template's own tree, then lays the entry's properties, scope,
 * overrides and extra children over it. Components are attached before their fields are read, and
 * their JSON paths are recorded in build order. The component check runs after building and uses
 * up those paths in the same order.
 */
#include "engine/scene/DocumentBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/scene/KeyLists.h"
#include "engine/scene/Registry.h"

namespace engine::scene {
namespace {

// The key lists serve both the unknown-member test and the text of its error, so a member read
// below must also be listed here.
constexpr std::string_view OBJECT_KEYS[] = {"name",     "tag",        "layer",   "active",
                                            "position", "rotation",   "scale",   "scope",
                                            "keep",     "components", "children"};
constexpr std::string_view INSTANCE_KEYS[] = {"template", "name",     "tag",       "layer",
                                              "active",   "position", "rotation",  "scale",
                                              "scope",    "keep",     "overrides", "children"};
// Must cover every key ReadObjectProperties handles: ApplyOverrides treats any key not listed here
// as a component type name.
constexpr std::string_view PROPERTY_KEYS[] = {"name",     "tag",      "layer", "active",
                                              "position", "rotation", "scale"};

}  // namespace

// Shared by plain objects, template copies and overrides. A key that is absent leaves the object's
// value alone, which is what lets a copy keep what its template set.
void DocumentBuilder::ReadObjectProperties(const Json& j, SceneObject& object) {
    if (auto it = j.find("name"); it != j.end()) {
        auto g = ctx_.Member("name");
        std::string name;
        ReadValue(*it, name, ctx_);
        if (!name.empty()) {
            // A value of the wrong type also leaves the name empty, but ReadValue has reported it
            // already; the branch below adds an error only for a real empty string.
            object.SetName(std::move(name));
        } else if (it->is_string()) {
            ctx_.Error("expected a non-empty name");
        }
    }
    if (auto it = j.find("tag"); it != j.end()) {
        auto g = ctx_.Member("tag");
        std::string tag;
        ReadValue(*it, tag, ctx_);
        // An empty tag is accepted, so the JSON type, not the resulting string, tells whether the
        // read succeeded and the old tag may be replaced.
        if (it->is_string()) {
            object.SetTag(std::move(tag));
        }
    }
    if (auto it = j.find("layer"); it != j.end()) {
        auto g = ctx_.Member("layer");
        std::int32_t layer = 0;
        ReadValue(*it, layer, ctx_);
        if (layer < 0 || layer > 31) {
            ctx_.Error("expected a layer from 0 to 31, got " + DescribeJson(*it));
        } else {
            object.SetLayer(layer);
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        auto g = ctx_.Member("active");
        bool active = true;
        ReadValue(*it, active, ctx_);
        object.SetActive(active);
    }
    if (auto it = j.find("position"); it != j.end()) {
        auto g = ctx_.Member("position");
        // Starts from the current position, so a value that is not an array of three leaves the
        // object where it was.
        glm::vec3 p = object.transform().localPosition();
        ReadValue(*it, p, ctx_);
        object.transform().SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        auto g = ctx_.Member("rotation");
        glm::vec3 r(0.0f);
        ReadValue(*it, r, ctx_);
        object.transform().SetLocalEulerAngles(r);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        auto g = ctx_.Member("scale");
        glm::vec3 s = object.transform().localScale();
        ReadValue(*it, s, ctx_);
        object.transform().SetLocalScale(s);
    }
}

// Accepts true or an object; an empty object marks a scope without exports, while false is an
// error because leaving the key out already means no scope. An unknown export name is reported and
// skipped, and the mark is still made with the remaining ones.
void DocumentBuilder::ReadScope(const Json& j, SceneObject& object) {
    auto it = j.find("scope");
    if (it == j.end()) {
        return;
    }
    auto g = ctx_.Member("scope");
    ScopeMark mark{&object, {}};
    if (it->is_object()) {
        for (auto m = it->begin(); m != it->end(); ++m) {
            if (m.key() != "export") {
                auto gm = ctx_.Member(m.key());
                ctx_.Error("unknown member of a scope (members: export)");
            }
        }
        if (auto ex = it->find("export"); ex != it->end()) {
            auto ge = ctx_.Member("export");
            std::vector<std::string> names;
            ReadValue(*ex, names, ctx_);
            for (std::size_t i = 0; i < names.size(); ++i) {
                const TypeInfo* info = doc_.registry().Find(names[i]);
                if (info == nullptr || !info->isComponent()) {
                    auto gi = ctx_.Element(i);
                    ctx_.Error("no component type named \"" + Shortened(names[i]) + "\"");
                    continue;
                }
                mark.exports.push_back(info);
            }
        }
    } else if (!it->is_boolean() || !it->get<bool>()) {
        ctx_.Error("expected true or an object {\"export\": [type names]}, got " +
                   DescribeJson(*it));
        return;
    }
    // Without a list to fill, the scope data is still validated but the mark is dropped.
    if (scopes_ != nullptr) {
        scopes_->push_back(std::move(mark));
    }
}

void DocumentBuilder::ReadComponents(const Json& j, SceneObject& object) {
    auto it = j.find("components");
    if (it == j.end()) {
        return;
    }
    auto g = ctx_.Member("components");
    if (!it->is_array()) {
        ctx_.Error("expected an array of components, got " + DescribeJson(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto gi = ctx_.Element(i);
        const Json& c = (*it)[i];
        // The contains test has to come before c["type"]: operator[] on a const JSON object
        // requires the key to exist.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx_.Error("expected a component {\"type\": name, fields...}, got " + DescribeJson(c));
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        const TypeInfo* info = doc_.registry().Find(type);
        if (info == nullptr || !info->isComponent()) {
            auto gt = ctx_.Member("type");
            ctx_.Error("unknown component type \"" + Shortened(type) + "\"");
            continue;
        }
        // The component lives on the heap, so the reference taken here, and any field address a
        // queued object reference holds, stays valid when ownership moves to the object.
        std::unique_ptr<Component> component = info->createComponent();
        Component& ref = *component;
        object.Attach(std::move(component));
        if (auto en = c.find("enabled"); en != c.end()) {
            auto ge = ctx_.Member("enabled");
            bool enabled = true;
            ReadValue(*en, enabled, ctx_);
            ref.SetEnabled(enabled);
        }
        // The two reserved keys are handled above; without them here ReadFields would report both
        // as unknown fields.
        ReadFields(c, &ref, info->fields, info->name, ctx_, {"type", "enabled"});
        // Recorded while the element's guard is alive, so the path names this component. Exactly
        // one path is added per attached component, and rejected entries add none; CheckComponents
        // depends on that match.
        componentPaths_.push_back(ctx_.file() + ": " + ctx_.Where());
    }
}

void DocumentBuilder::ReadChildren(const Json& j, SceneObject& object, Scene& scene) {
    auto it = j.find("children");
    if (it == j.end()) {
        return;
    }
    auto g = ctx_.Member("children");
    if (!it->is_array()) {
        ctx_.Error("expected an array of objects, got " + DescribeJson(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto gi = ctx_.Element(i);
        BuildEntry((*it)[i], &object.transform(), scene);
    }
}

SceneObject* DocumentBuilder::BuildEntry(const Json& j, Transform* parent, Scene& scene) {
    if (!j.is_object()) {
        ctx_.Error("expected an object entry, got " + DescribeJson(j));
        return nullptr;
    }
    // With the limit of 256, the 256th nested entry is built (the depth is 255 on arrival) and the
    // 257th is refused. This bounds the recursion through ReadChildren.
    if (objectDepth_ >= MAX_OBJECT_DEPTH) {
        ctx_.Error("objects nest more than " + std::to_string(MAX_OBJECT_DEPTH) + " deep");
        return nullptr;
    }
    ++objectDepth_;
    SceneObject* built = j.contains("template") ? BuildInstance(j, parent, scene)
                                                : BuildPlain(j, parent, scene, parent == nullptr);
    --objectDepth_;
    return built;
}

// Always returns an object: a missing name or unknown member is reported, but building goes on
// under the placeholder name so that the rest of the entry is checked too. The order of reading,
// own components before children, gives the depth-first order that CheckComponents expects.
SceneObject* DocumentBuilder::BuildPlain(const Json& j, Transform* parent, Scene& scene,
                                         bool isTreeRoot) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!OneOf(it.key(), OBJECT_KEYS)) {
            auto g = ctx_.Member(it.key());
            ctx_.Error("unknown member of an object (members: " + List(OBJECT_KEYS) +
                       "; a template copy has \"template\")");
        }
    }
    if (!j.contains("name")) {
        ctx_.Error("an object needs a \"name\"");
    }
    SceneObject& object = scene.CreateObject("object", parent);
    SceneObject* outerRoot = ctx_.relativeRoot();
    // Only the top of a tree becomes the relative root; nested plain objects keep the one already
    // set. The outer root is put back at the end, since this call may be building a template in
    // the middle of another tree.
    if (isTreeRoot) {
        ctx_.SetRelativeRoot(&object);
    }
    ReadObjectProperties(j, object);
    if (auto keep = j.find("keep"); keep != j.end()) {
        auto g = ctx_.Member("keep");
        bool kept = false;
        ReadValue(*keep, kept, ctx_);
        if (kept && parent != nullptr) {
            ctx_.Error("only root objects can be kept across scene loads");
        } else if (kept) {
            object.KeepAcrossLoads();
        }
    }
    ReadScope(j, object);
    ReadComponents(j, object);
    ReadChildren(j, object, scene);
    if (isTreeRoot) {
        ctx_.SetRelativeRoot(outerRoot);
    }
    return &object;
}

// Builds the template's tree first and then applies this entry to it, so the entry's values win
// over the template's. Returns null when the template is not found or cannot be built; the error
// has been reported by then.
SceneObject* DocumentBuilder::BuildInstance(const Json& j, Transform* parent, Scene& scene) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!OneOf(it.key(), INSTANCE_KEYS)) {
            auto g = ctx_.Member(it.key());
            ctx_.Error("unknown member of a template copy (members: " + List(INSTANCE_KEYS) + ")");
        }
    }
    const Template* t = nullptr;
    {
        auto g = ctx_.Member("template");
        ReadValue(j["template"], t, ctx_);
    }
    if (t == nullptr) {
        return nullptr;
    }
    SceneObject* root = BuildTemplate(*t, parent, scene);
    if (root == nullptr) {
        return nullptr;
    }
    // References read from here on belong to this copy, so its root becomes the relative root
    // until the entry is finished.
    SceneObject* outerRoot = ctx_.relativeRoot();
    ctx_.SetRelativeRoot(root);
    ReadObjectProperties(j, *root);
    if (auto keep = j.find("keep"); keep != j.end() && keep->is_boolean() && keep->get<bool>()) {
        root->KeepAcrossLoads();
    }
    ReadScope(j, *root);
    // Overrides are applied before the entry's own children are added, so their paths look up only
    // objects that came from the template.
    if (auto ov = j.find("overrides"); ov != j.end()) {
        auto g = ctx_.Member("overrides");
        ApplyOverrides(*ov, *root);
    }
    ReadChildren(j, *root, scene);
    ctx_.SetRelativeRoot(outerRoot);
    return root;
}

// A template whose root is itself a template copy recurses through BuildInstance without passing
// BuildEntry, so the object depth does not grow; the separate template counter is what ends such a
// cycle.
SceneObject* DocumentBuilder::BuildTemplate(const Template& t, Transform* parent, Scene& scene) {
    if (templateDepth_ > 16) {
        ctx_.Error("templates nest more than 16 deep (does \"" + t.name() + "\" contain itself?)");
        return nullptr;
    }
    ++templateDepth_;
    const std::vector<std::string> saved = ctx_.SavePath();
    SceneObject* outerRoot = ctx_.relativeRoot();
    // Errors inside the template are reported at its own definition rather than at the entry that
    // uses it. The caller's path is saved first and restored below.
    ctx_.SetBasePath("$.templates." + t.name());
    // Cleared so that the template's content does not see the user's tree as its relative root;
    // BuildPlain or BuildInstance sets the new one.
    ctx_.SetRelativeRoot(nullptr);
    SceneObject* root = nullptr;
    if (t.json_.contains("template")) {
        root = BuildInstance(t.json_, parent, scene);
    } else {
        root = BuildPlain(t.json_, parent, scene, true);
    }
    ctx_.SetRelativeRoot(outerRoot);
    ctx_.RestorePath(saved);
    --templateDepth_;
    return root;
}

// Each key is a path below the copy's root, and its value mixes object properties with component
// type names. A bad path, type or value is reported and skipped, and the other overrides still
// apply.
void DocumentBuilder::ApplyOverrides(const Json& j, SceneObject& root) {
    if (!j.is_object()) {
        ctx_.Error("expected an object {\"path/in/copy\": {...}}, got " + DescribeJson(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto g = ctx_.Member(it.key());
        Transform* found = root.transform().Find(it.key());
        SceneObject* target = found != nullptr ? &found->gameObject() : nullptr;
        if (target == nullptr) {
            ctx_.Error("the copy has no object at \"" + Shortened(it.key()) + "\"");
            continue;
        }
        if (!it->is_object()) {
            ctx_.Error("expected an object of properties and component types, got " +
                       DescribeJson(*it));
            continue;
        }
        ReadObjectProperties(*it, *target);
        for (auto m = it->begin(); m != it->end(); ++m) {
            if (OneOf(m.key(), PROPERTY_KEYS)) {
                continue;
            }
            auto gm = ctx_.Member(m.key());
            const TypeInfo* info = doc_.registry().Find(m.key());
            Component* component = nullptr;
            if (info != nullptr && info->isComponent()) {
                for (const auto& c : target->components()) {
                    const Component& candidate = *c;
                    // Compares the exact dynamic type, so naming a base class does not reach a
                    // derived component. With two components of one type, the first is the one
                    // changed.
                    if (std::type_index(typeid(candidate)) == info->type) {
                        component = c.get();
                        break;
                    }
                }
            }
            if (component == nullptr) {
                ctx_.Error("\"" + Shortened(m.key()) + "\" is neither a property (" +
                           List(PROPERTY_KEYS) + ") nor a component of object \"" + target->name() +
                           "\"");
                continue;
            }
            if (!m->is_object()) {
                ctx_.Error("expected an object of fields, got " + DescribeJson(*m));
                continue;
            }
            // No reserved keys are passed, so unlike in ReadComponents "type" and "enabled" are
            // looked up as ordinary field names.
            ReadFields(*m, component, info->fields, info->name, ctx_);
        }
    }
}

// Call once per root, in build order, after all building: checked_ runs on across calls. If the
// first root has three components and the second two, they use paths 0 to 2 and 3 to 4.
void DocumentBuilder::CheckComponents(SceneObject& root) {
    // Roots are checked in the order they were built and components met in the order they were
    // read, so the recorded JSON paths line up.
    ForEachDepthFirst({&root}, [&](SceneObject& object) {
        for (const auto& c : object.components()) {
            // Once the recorded paths run out, the object's own path stands in as the prefix.
            const std::string prefix =
                checked_ < componentPaths_.size() ? componentPaths_[checked_] : object.Path();
            DataCheck check(prefix, ctx_.errors(), ctx_.warnings());
            c->CheckSceneData(check);
            ++checked_;
        }
    });
}

}  // namespace engine::scene
