#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/ReadContext.h"
#include "engine/scene/SceneDocument.h"

namespace engine {
class Component;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::scene {

// Objects nest at most this deep through "children" and template copies, counted from the root.
constexpr int MAX_OBJECT_DEPTH = 256;

// Builds objects from scene data: plain objects, template copies with their overrides, and the
// components, scopes and references they carry.
class DocumentBuilder {
public:
    DocumentBuilder(SceneDocument& doc, ReadContext& ctx, std::vector<ScopeMark>* scopes)
        : doc_(doc), ctx_(ctx), scopes_(scopes) {}

    // Builds one object entry (plain or template copy); null when the entry is unusable.
    SceneObject* BuildEntry(const Json& j, Transform* parent, Scene& scene);
    // Builds a template's tree; the caller owns activation.
    SceneObject* BuildTemplate(const Template& t, Transform* parent, Scene& scene);
    void CheckComponents(SceneObject& root);

private:
    SceneObject* BuildPlain(const Json& j, Transform* parent, Scene& scene, bool isTreeRoot);
    SceneObject* BuildInstance(const Json& j, Transform* parent, Scene& scene);
    void ReadObjectProperties(const Json& j, SceneObject& object, bool readName = true);
    void ReadScope(const Json& j, SceneObject& object, bool replace);
    void ReadComponents(const Json& j, SceneObject& object, const char* key = "components");
    void ReadChildren(const Json& j, SceneObject& object, Scene& scene,
                      const char* key = "children");
    void ApplyOverrides(const Json& j, SceneObject& root);
    // A template that names a base: the base's tree, then this template's changes to it.
    SceneObject* BuildDerived(const Json& j, Transform* parent, Scene& scene);
    void ApplyDerived(const Json& j, SceneObject& object, Scene& scene, bool isRoot);
    void OverrideComponents(const Json& list, SceneObject& object);
    void OverrideChildren(const Json& list, SceneObject& object, Scene& scene);

    SceneDocument& doc_;
    ReadContext& ctx_;
    std::vector<ScopeMark>* scopes_;
    // Where each component was last given values, for the messages of its checks.
    std::unordered_map<const Component*, std::string> componentPaths_;
    // The templates being built, the outermost first.
    std::vector<const Template*> building_;
    int templateDepth_ = 0;
    int objectDepth_ = 0;
};

}  // namespace engine::scene
