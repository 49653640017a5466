#pragma once

#include <string>
#include <vector>

#include "engine/scene/ReadContext.h"
#include "engine/scene/SceneDocument.h"

namespace engine {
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
    void ReadObjectProperties(const Json& j, SceneObject& object);
    void ReadScope(const Json& j, SceneObject& object);
    void ReadComponents(const Json& j, SceneObject& object);
    void ReadChildren(const Json& j, SceneObject& object, Scene& scene);
    void ApplyOverrides(const Json& j, SceneObject& root);

    SceneDocument& doc_;
    ReadContext& ctx_;
    std::vector<ScopeMark>* scopes_;
    std::vector<std::string> componentPaths_;
    std::size_t checked_ = 0;
    int templateDepth_ = 0;
    int objectDepth_ = 0;
};

}  // namespace engine::scene
