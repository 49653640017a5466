#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Fields.h"
#include "engine/scene/TypeInfo.h"

namespace engine::scene {

// Maps the type names used in scene data to the components and records they create, with their
// fields. Only the registry (and the composition root) names concrete classes.
class Registry {
public:
    template <class C>
    TypeInfo& Component(std::string name) {
        static_assert(std::is_base_of_v<engine::Component, C>);
        TypeInfo& info = Add(std::move(name), std::type_index(typeid(C)));
        info.fields = DescribeFields<C>();
        info.createComponent = [] { return std::make_unique<C>(); };
        info.castComponent = [](engine::Component& c) -> void* { return dynamic_cast<C*>(&c); };
        return info;
    }

    template <class R>
    TypeInfo& Record(std::string name) {
        static_assert(std::is_base_of_v<engine::Record, R>);
        TypeInfo& info = Add(std::move(name), std::type_index(typeid(R)));
        info.fields = DescribeFields<R>();
        info.createRecord = [] { return std::make_unique<R>(); };
        return info;
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Find(const engine::Component& component) const;
    // Start order of a component's type (0 for types not registered).
    int StartOrderOf(const engine::Component& component) const;

    std::string KnownNames(bool components) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine::scene
