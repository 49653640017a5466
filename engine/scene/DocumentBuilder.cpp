/*
 * Turns parsed scene JSON into trees of SceneObjects with their components. BuildEntry takes one
 * entry and hands it to BuildPlain or, for a template copy, to BuildInstance; children come back
 * through BuildEntry, so the tree grows by recursion. BuildTemplate builds a template's own JSON,
 * going through BuildDerived when it names a base. Problems are reported to the shared context,
 * and the code then goes on with the next member or element where it can, so one pass can report
 * several. Reading also notes where each component came from, which CheckComponents uses, so that
 * call belongs after building, on the same builder.
 */
#include "engine/scene/DocumentBuilder.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/scene/KeyLists.h"
#include "engine/scene/Registry.h"

namespace engine::scene {
namespace {

// Members BuildPlain accepts. A key outside this list is reported as an error, so a new member
// must be added here as well as read.
constexpr std::string_view OBJECT_KEYS[] = {"name",     "tag",        "layer",   "active",
                                            "position", "rotation",   "scale",   "scope",
                                            "keep",     "components", "children"};
// A copy takes no "components": the components it got from its template are changed through
// "overrides", by type.
constexpr std::string_view INSTANCE_KEYS[] = {"template", "name",     "tag",       "layer",
                                              "active",   "position", "rotation",  "scale",
                                              "scope",    "keep",     "overrides", "children"};
// The members ReadObjectProperties reads. Keep the two in step: ApplyOverrides takes a key that is
// not listed here for a component type.
constexpr std::string_view PROPERTY_KEYS[] = {"name",     "tag",      "layer", "active",
                                              "position", "rotation", "scale"};
// There is no "template" here, so a template that has both "base" and "template" is built as
// derived, and its "template" is reported as unknown.
constexpr std::string_view DERIVED_KEYS[] = {
    "base",  "name",  "tag",  "layer",      "active",   "position",      "rotation",
    "scale", "scope", "keep", "components", "children", "addComponents", "addChildren"};
// Like the derived list but without "base" and "keep", since these changes apply to an object
// already inside the base's tree.
constexpr std::string_view CHILD_OVERRIDE_KEYS[] = {
    "name",  "tag",   "layer",      "active",   "position",      "rotation",
    "scale", "scope", "components", "children", "addComponents", "addChildren"};

// "", "second ", "third " ... for the n-th (from 0) component of one type on an object.
std::string Ordinal(std::size_t n) {
    // Each non-empty result ends in a space because the caller puts the type name straight after
    // it. Past the fifth the number is counted from 1: n = 5 gives "component 6 of type ".
    constexpr std::string_view NAMES[] = {"", "second ", "third ", "fourth ", "fifth "};
    return n < std::size(NAMES) ? std::string(NAMES[n])
                                : "component " + std::to_string(n + 1) + " of type ";
}

}  // namespace

// Sets only the members that are present; an absent one leaves what the object already has. That
// lets the same code fill a new object and change one built from a template.
void DocumentBuilder::ReadObjectProperties(const Json& j, SceneObject& object, bool readName) {
    if (auto it = j.find("name"); readName && it != j.end()) {
        auto g = ctx_.Member("name");
        std::string name;
        ReadValue(*it, name, ctx_);
        if (!name.empty()) {
            object.SetName(std::move(name));
        } else if (it->is_string()) {
            // Given only for an empty string; a value of another kind gets no second message here.
            ctx_.Error("expected a non-empty name");
        }
    }
    if (auto it = j.find("tag"); it != j.end()) {
        auto g = ctx_.Member("tag");
        std::string tag;
        ReadValue(*it, tag, ctx_);
        // An empty string is accepted as a tag, unlike a name.
        if (it->is_string()) {
            object.SetTag(std::move(tag));
        }
    }
    if (auto it = j.find("layer"); it != j.end()) {
        auto g = ctx_.Member("layer");
        std::int32_t layer = 0;
        ReadValue(*it, layer, ctx_);
        // Valid layers are 0 to 31. For -1 or 32 the object keeps the layer it had.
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
        // Starts from the current position, so whatever ReadValue leaves unwritten keeps its
        // present value. Scale does the same, while rotation starts from zero.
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

// Records `object` as a scope with the component types it exports. `true` and `{}` both give a
// mark with no exports; `false` is an error, so a scope cannot be switched off this way. With
// `replace`, a mark the object already has is overwritten in place; without it, a new mark is
// appended.
void DocumentBuilder::ReadScope(const Json& j, SceneObject& object, bool replace) {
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
            // Bad names are reported by index and left out while the rest are kept: if only the
            // second of two names is unknown, the error is at element 1 and the mark exports the
            // first.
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
    // With no list to fill, the member has still been checked and its errors reported; only the
    // recording is skipped.
    if (scopes_ == nullptr) {
        return;
    }
    auto existing = std::find_if(scopes_->begin(), scopes_->end(),
                                 [&](const ScopeMark& m) { return m.object == &object; });
    if (replace && existing != scopes_->end()) {
        *existing = std::move(mark);
    } else {
        scopes_->push_back(std::move(mark));
    }
}

// Creates one component per element of the array under `key`: "components" for a new object,
// "addComponents" for additions to a base. A bad element is reported and skipped, and those after
// it are still read.
void DocumentBuilder::ReadComponents(const Json& j, SceneObject& object, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    auto g = ctx_.Member(key);
    if (!it->is_array()) {
        ctx_.Error("expected an array of components, got " + DescribeJson(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto gi = ctx_.Element(i);
        const Json& c = (*it)[i];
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
        std::unique_ptr<Component> component = info->createComponent();
        // Taken before the move: Attach receives the pointer, and the reference is how the code
        // below still reaches the component.
        Component& ref = *component;
        object.Attach(std::move(component));
        if (auto en = c.find("enabled"); en != c.end()) {
            auto ge = ctx_.Member("enabled");
            bool enabled = true;
            ReadValue(*en, enabled, ctx_);
            ref.SetEnabled(enabled);
        }
        ReadFields(c, &ref, info->fields, info->name, ctx_, {"type", "enabled"});
        // Built while the element's guard is alive, so the path is that of this component's entry.
        // CheckComponents looks it up later.
        componentPaths_[&ref] = ctx_.file() + ": " + ctx_.Where();
    }
}

// Each element goes through BuildEntry, so a child may be a plain object or a template copy and
// counts towards the nesting limit.
void DocumentBuilder::ReadChildren(const Json& j, SceneObject& object, Scene& scene,
                                   const char* key) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    auto g = ctx_.Member(key);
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
    // The counter holds the entries already open above this one, so 256 levels are built and the
    // 257th is refused. It keeps counting through template copies, whose children also come
    // through here.
    if (objectDepth_ >= MAX_OBJECT_DEPTH) {
        ctx_.Error("objects nest more than " + std::to_string(MAX_OBJECT_DEPTH) + " deep");
        return nullptr;
    }
    ++objectDepth_;
    // A plain entry is a tree root only when it has no parent; a plain child shares the relative
    // root of the tree it stands in.
    SceneObject* built = j.contains("template") ? BuildInstance(j, parent, scene)
                                                : BuildPlain(j, parent, scene, parent == nullptr);
    --objectDepth_;
    return built;
}

// Builds the object even when it has unknown members or no name, so that errors further down are
// found too. Without a name it stays "object".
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
    // The relative root must be in place before any component field is read, since the fields are
    // read through the same context. The outer one is put back at the end, for entries read after
    // this tree.
    SceneObject* outerRoot = ctx_.relativeRoot();
    if (isTreeRoot) {
        ctx_.SetRelativeRoot(&object);
    }
    ReadObjectProperties(j, object);
    if (auto keep = j.find("keep"); keep != j.end()) {
        auto g = ctx_.Member("keep");
        bool kept = false;
        ReadValue(*keep, kept, ctx_);
        // An object with a parent cannot be kept; the error is reported and the object is built as
        // usual.
        if (kept && parent != nullptr) {
            ctx_.Error("only root objects can be kept across scene loads");
        } else if (kept) {
            object.KeepAcrossLoads();
        }
    }
    ReadScope(j, object, false);
    ReadComponents(j, object);
    ReadChildren(j, object, scene);
    if (isTreeRoot) {
        ctx_.SetRelativeRoot(outerRoot);
    }
    return &object;
}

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
        // Indexing a const JSON object needs the key to exist; both callers check for "template"
        // before coming here.
        ReadValue(j["template"], t, ctx_);
    }
    if (t == nullptr) {
        return nullptr;
    }
    // The template is built in full first; what the copy says is then laid over it, so the copy's
    // values win.
    SceneObject* root = BuildTemplate(*t, parent, scene);
    if (root == nullptr) {
        return nullptr;
    }
    SceneObject* outerRoot = ctx_.relativeRoot();
    // From here on the copy's own root is the relative root, for its overrides and the children it
    // adds.
    ctx_.SetRelativeRoot(root);
    ReadObjectProperties(j, *root);
    if (auto keep = j.find("keep"); keep != j.end() && keep->is_boolean() && keep->get<bool>()) {
        root->KeepAcrossLoads();
    }
    ReadScope(j, *root, false);
    // Applied before the copy's own children are added, so override paths find only objects that
    // came from the template.
    if (auto ov = j.find("overrides"); ov != j.end()) {
        auto g = ctx_.Member("overrides");
        ApplyOverrides(*ov, *root);
    }
    ReadChildren(j, *root, scene);
    ctx_.SetRelativeRoot(outerRoot);
    return root;
}

// Builds the template's JSON under `parent`, which may be null. The relative root, the stack of
// templates and the depth are all restored before it returns, so nothing between the setup and the
// restoring lines may return early.
SceneObject* DocumentBuilder::BuildTemplate(const Template& t, Transform* parent, Scene& scene) {
    // This is what ends a template that contains a copy of itself, which the check for cycles of
    // bases does not see when no base is involved. It comes before the counter and the stack
    // change, so returning here leaves both balanced.
    if (templateDepth_ > 16) {
        ctx_.Error("templates nest more than 16 deep (does \"" + t.name() + "\" contain itself?)");
        return nullptr;
    }
    ++templateDepth_;
    building_.push_back(&t);
    SceneObject* outerRoot = ctx_.relativeRoot();
    // Until the function returns, messages name the template's own file and path rather than the
    // place that asked for the copy.
    auto at = ctx_.At(t.origin_.file, t.origin_.path);
    ctx_.SetRelativeRoot(nullptr);
    SceneObject* root = nullptr;
    if (!t.json_.is_object()) {
        ctx_.Error("expected an object entry, got " + DescribeJson(t.json_));
    } else if (t.json_.contains("base")) {
        root = BuildDerived(t.json_, parent, scene);
    } else if (t.json_.contains("template")) {
        root = BuildInstance(t.json_, parent, scene);
    } else {
        // The top of a template is a tree root even when it gets a parent, so each copy has its
        // own relative root.
        root = BuildPlain(t.json_, parent, scene, true);
    }
    ctx_.SetRelativeRoot(outerRoot);
    building_.pop_back();
    --templateDepth_;
    return root;
}

// Builds the base's tree, then changes that same tree as `j` says. A base may itself have a base,
// in which case the deepest is built first and each deriving template is applied in turn.
SceneObject* DocumentBuilder::BuildDerived(const Json& j, Transform* parent, Scene& scene) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!OneOf(it.key(), DERIVED_KEYS)) {
            auto g = ctx_.Member(it.key());
            ctx_.Error("unknown member of a template with a base (members: " + List(DERIVED_KEYS) +
                       ")");
        }
    }
    const Template* base = nullptr;
    {
        auto g = ctx_.Member("base");
        const Json& named = j["base"];
        if (!named.is_string()) {
            ctx_.Error("expected the name of the template to derive from, got " +
                       DescribeJson(named));
            return nullptr;
        }
        base = doc_.FindTemplate(named.get<std::string>());
        if (base == nullptr) {
            ctx_.Error("no template named \"" + Shortened(named.get<std::string>()) +
                       "\" to derive from");
            return nullptr;
        }
        // A base that is still being built would recurse. With A based on B and B on A, the stack
        // holds A, B when B asks for A, and the message reads "A -> B -> A". The chain starts at
        // the repeated template, leaving out the outer ones.
        if (std::find(building_.begin(), building_.end(), base) != building_.end()) {
            std::string chain;
            for (auto it = std::find(building_.begin(), building_.end(), base);
                 it != building_.end(); ++it) {
                chain += (*it)->name() + " -> ";
            }
            ctx_.Error("templates derive from each other in a cycle (" + chain + base->name() +
                       ")");
            return nullptr;
        }
    }
    SceneObject* root = BuildTemplate(*base, parent, scene);
    if (root == nullptr) {
        return nullptr;
    }
    // Not restored here: BuildTemplate, the only caller, puts the outer root back.
    ctx_.SetRelativeRoot(root);
    if (auto keep = j.find("keep"); keep != j.end()) {
        auto g = ctx_.Member("keep");
        bool kept = false;
        ReadValue(*keep, kept, ctx_);
        if (kept) {
            root->KeepAcrossLoads();
        }
    }
    ApplyDerived(j, *root, scene, true);
    return root;
}

// Applies one level of changes to an object the base built, and recurses through OverrideChildren.
// Changes come before additions: "components" and "children" are matched against what the base
// gave, so an entry there cannot hit something this same object adds.
void DocumentBuilder::ApplyDerived(const Json& j, SceneObject& object, Scene& scene, bool isRoot) {
    // The root's keys were already checked by BuildDerived, against a different list.
    if (!isRoot) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!OneOf(it.key(), CHILD_OVERRIDE_KEYS)) {
                auto g = ctx_.Member(it.key());
                ctx_.Error("unknown member of a child's changes (members: " +
                           List(CHILD_OVERRIDE_KEYS) + ")");
            }
        }
    }
    // A child's "name" says which child it changes.
    ReadObjectProperties(j, object, isRoot);
    ReadScope(j, object, true);
    if (auto it = j.find("components"); it != j.end()) {
        auto g = ctx_.Member("components");
        OverrideComponents(*it, object);
    }
    ReadComponents(j, object, "addComponents");
    if (auto it = j.find("children"); it != j.end()) {
        auto g = ctx_.Member("children");
        OverrideChildren(*it, object, scene);
    }
    ReadChildren(j, object, scene, "addChildren");
}

// Matches changes to components by type and order: the n-th entry of a type changes the n-th
// component of that type. To change only the second, list the type twice and give the first entry
// no fields.
void DocumentBuilder::OverrideComponents(const Json& list, SceneObject& object) {
    if (!list.is_array()) {
        ctx_.Error("expected an array of changes to components, got " + DescribeJson(list));
        return;
    }
    std::unordered_map<const TypeInfo*, std::size_t> met;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto gi = ctx_.Element(i);
        const Json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx_.Error("expected a change {\"type\": the component's type, fields...}, got " +
                       DescribeJson(c));
            continue;
        }
        const TypeInfo* info = doc_.registry().Find(c["type"].get<std::string>());
        Component* component = nullptr;
        {
            auto gt = ctx_.Member("type");
            if (info == nullptr || !info->isComponent()) {
                ctx_.Error("unknown component type " + Shortened(c["type"].dump()));
                continue;
            }
            // Counted even when no component is found below, so later entries of the type keep
            // their own places. An entry with an unknown type is not counted.
            const std::size_t nth = met[info]++;
            std::size_t seen = 0;
            for (const auto& candidate : object.components()) {
                const Component& ref = *candidate;
                // Compares exact types, so a component of a derived class does not count. `seen`
                // advances only on a type match: for components A, B, A and nth = 1, the first A
                // moves it to 1, B is passed over, and the last A is chosen.
                if (std::type_index(typeid(ref)) == info->type && seen++ == nth) {
                    component = candidate.get();
                    break;
                }
            }
            if (component == nullptr) {
                ctx_.Error("the base gives object \"" + object.name() + "\" no " + Ordinal(nth) +
                           info->name + " to change (a new one goes in \"addComponents\")");
                continue;
            }
        }
        if (auto en = c.find("enabled"); en != c.end()) {
            auto ge = ctx_.Member("enabled");
            bool enabled = true;
            ReadValue(*en, enabled, ctx_);
            component->SetEnabled(enabled);
        }
        ReadFields(c, component, info->fields, info->name, ctx_, {"type", "enabled"});
        // Replaces the path noted when the base was read, so later checks point at the change.
        componentPaths_[component] = ctx_.file() + ": " + ctx_.Where();
    }
}

// Each entry finds an object the base built by its "name" and applies changes to it. That name is
// only a key for the search; ApplyDerived does not rename the child.
void DocumentBuilder::OverrideChildren(const Json& list, SceneObject& object, Scene& scene) {
    if (!list.is_array()) {
        ctx_.Error("expected an array of changes to children, got " + DescribeJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto gi = ctx_.Element(i);
        const Json& c = list[i];
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
            ctx_.Error("expected a change {\"name\": the child's name, ...}, got " +
                       DescribeJson(c));
            continue;
        }
        const std::string name = c["name"].get<std::string>();
        // An empty name and "." are refused without a search and reported as no such child.
        Transform* found = name.empty() || name == "." ? nullptr : object.transform().Find(name);
        if (found == nullptr) {
            auto gn = ctx_.Member("name");
            ctx_.Error("the base gives object \"" + object.name() + "\" no child at \"" +
                       Shortened(name) + "\" (a new one goes in \"addChildren\")");
            continue;
        }
        SceneObject* child = &found->gameObject();
        ApplyDerived(c, *child, scene, false);
    }
}

// Applies a copy's "overrides": each key is a path from the copy's root, and each value mixes
// object properties with component types holding fields.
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
        // Here "name" does rename the object, and the entries that follow are looked up after
        // that.
        ReadObjectProperties(*it, *target);
        for (auto m = it->begin(); m != it->end(); ++m) {
            if (OneOf(m.key(), PROPERTY_KEYS)) {
                continue;
            }
            auto gm = ctx_.Member(m.key());
            const TypeInfo* info = doc_.registry().Find(m.key());
            Component* component = nullptr;
            if (info != nullptr && info->isComponent()) {
                // Takes the first component of the exact type; unlike a derived template's
                // "components", this form cannot reach a second one.
                for (const auto& c : target->components()) {
                    const Component& candidate = *c;
                    if (std::type_index(typeid(candidate)) == info->type) {
                        component = c.get();
                        break;
                    }
                }
            }
            // One message covers a misspelt property, an unknown type and a type the object does
            // not carry.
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
            // The type is the member's key here, so there is no "type" field to pass as already
            // handled.
            ReadFields(*m, component, info->fields, info->name, ctx_);
        }
    }
}

// Lets every component in the tree check its own data. It relies on the finished tree, with
// overrides and additions applied.
void DocumentBuilder::CheckComponents(SceneObject& root) {
    ForEachDepthFirst({&root}, [&](SceneObject& object) {
        for (const auto& c : object.components()) {
            auto path = componentPaths_.find(c.get());
            // A component with no noted place, such as one that ReadComponents did not create, is
            // reported by its object's path instead.
            DataCheck check(path != componentPaths_.end() ? path->second : object.Path(),
                            ctx_.errors(), ctx_.warnings());
            c->CheckSceneData(check);
        }
    });
}

}  // namespace engine::scene
