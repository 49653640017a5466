#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Composition.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/TypeInfo.h"

namespace engine::scene {
namespace {

// Fresh objects mirroring `from` and its children under `parent`, with fresh components of the
// same types (none of their values yet), each pair recorded in `map`.
// `types` are the types of the prototype's components in the order this walk meets them; `next`
// counts them off.
SceneObject& CopyObjects(const SceneObject& from, Transform* parent, bool isRoot, Scene& scene,
                         const std::vector<const TypeInfo*>& types, std::size_t& next,
                         CopyMap& map) {
    SceneObject& to = scene.CreateObject(from.name(), parent);
    map.Add(from, to);
    // The root stays inactive until every value is in place.
    to.SetActive(isRoot ? false : from.activeSelf());
    if (from.tag() != to.tag()) {
        to.SetTag(from.tag());
    }
    to.SetLayer(from.layer());
    Transform& t = to.transform();
    t.SetLocalPosition(from.transform().localPosition());
    t.SetLocalRotation(from.transform().localRotation());
    t.SetLocalScale(from.transform().localScale());
    to.ReserveComponents(from.components().size());
    for (const auto& c : from.components()) {
        std::unique_ptr<Component> component = types[next++]->createComponent();
        component->SetEnabled(c->enabled());
        to.Attach(std::move(component));
    }
    for (const Transform* child : from.transform().children()) {
        CopyObjects(child->gameObject(), &t, false, scene, types, next, map);
    }
    return to;
}

// The authored values of every component of the prototype, into its counterpart.
void CopyValues(const SceneObject& from, const std::vector<const TypeInfo*>& types,
                std::size_t& next, const CopyMap& map) {
    SceneObject& to = *map.Map(const_cast<SceneObject*>(&from));
    for (std::size_t i = 0; i < from.components().size(); ++i) {
        const Component& source = *from.components()[i];
        Component& target = *to.components()[i];
        for (const FieldInfo& field : types[next++]->fields) {
            if (field.kind == FieldInfo::Kind::Authored) {
                field.copy(&target, &source, map);
            }
        }
    }
    for (const Transform* child : from.transform().children()) {
        CopyValues(child->gameObject(), types, next, map);
    }
}

}  // namespace

SceneObject& Template::Instantiate(Transform* parent) const {
    if (prototype_ == nullptr) {
        throw SceneLoadError({origin_.file + ": " + origin_.path + " did not build"});
    }
    World& world = document_->world();
    CopyMap map;
    map.Reserve(objectCount_);
    std::size_t next = 0;
    SceneObject& root = CopyObjects(*prototype_, parent, true, world.scene(), types_, next, map);
    next = 0;
    CopyValues(*prototype_, types_, next, map);
    if (prototype_->keptAcrossLoads()) {
        root.KeepAcrossLoads();
    }
    // Composed in the running scene's composition when there is one, else in this document's.
    Composition* composition = world.Find<Composition>();
    if (composition == nullptr) {
        composition = document_->composition();
    }
    if (composition != nullptr && composed_) {
        std::vector<ScopeMark> marks;
        for (const ScopeMark& mark : scopes_) {
            marks.push_back({map.Map(mark.object), mark.exports});
        }
        try {
            composition->ComposeCopy(root, marks);
        } catch (...) {
            world.scene().DestroyImmediate(root);
            throw;
        }
    }
    root.SetActive(prototype_->activeSelf());
    return root;
}

}  // namespace engine::scene
