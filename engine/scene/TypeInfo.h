#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
class Component;
class Record;
class SceneObject;
}  // namespace engine

namespace engine::di {
class Scope;
}

namespace engine::scene {

class CopyMap;
class ReadContext;

// One field of a component, record or value type: either authored (read from scene data) or
// received from the composition (one reference, or a list).
struct FieldInfo {
    enum class Kind { Authored, Received, ReceivedList };

    std::string name;
    Kind kind = Kind::Authored;
    std::string typeName;
    std::function<void(void* object, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<void(void* object, di::Scope& scope, const std::string& asker)> receive;
    // Authored fields: copies the value of `from` into `to` (objects of the field's type), with
    // references into a template's tree following the copy.
    std::function<void(void* to, const void* from, const CopyMap& map)> copy;
};

// A method of a component type that scene data can name, such as a button's click handler.
// `caller` is the object that calls it (the button's); a method that takes a kind marker gets the
// caller's, which `findMarker` looks up (null when the method takes nothing).
struct MethodInfo {
    std::string name;
    std::string markerTypeName;
    std::function<Component*(const SceneObject& caller)> findMarker;
    std::function<void(Component& self, SceneObject& caller)> invoke;
};

// What the registry knows of a type that scene data can name.
struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::vector<FieldInfo> fields;
    int startOrder = 0;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<Record>()> createRecord;
    // The component as a pointer to this exact type (for registrations by type name).
    std::function<void*(Component&)> castComponent;
    // Methods that scene data may call by name, in registration order.
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool isComponent() const { return static_cast<bool>(createComponent); }
};

}  // namespace engine::scene
