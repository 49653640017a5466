/*
 * Stores type descriptions under two keys: the name used in data and the C++ type. The name map
 * owns the entries and the type map points at the same ones, so both lookups reach one shared
 * description.
 */
#include "engine/scene/Registry.h"

#include <stdexcept>

namespace engine::scene {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const auto& m : methods) {
        if (m.name == methodName) {
            return &m;
        }
    }
    return nullptr;
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
    // Both keys are checked before anything is stored, so a refused registration leaves the maps
    // unchanged.
    if (byName_.count(name) != 0 || byType_.count(type) != 0) {
        throw std::logic_error("type registered twice in the scene registry: " + name);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // The reference is taken before `info` is moved away; it stays valid because the entry itself
    // lives on the heap.
    TypeInfo& ref = *info;
    byType_[type] = &ref;
    byName_[std::move(name)] = std::move(info);
    return ref;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(const engine::Component& component) const {
    // typeid yields the object's dynamic type, so an unregistered subclass is not found through
    // its registered base.
    return Find(std::type_index(typeid(component)));
}

int Registry::StartOrderOf(const engine::Component& component) const {
    const TypeInfo* info = Find(component);
    return info != nullptr ? info->startOrder : 0;
}

std::string Registry::KnownNames(bool components) const {
    std::string names;
    for (const auto& [name, info] : byName_) {
        if (info->isComponent() == components) {
            names += names.empty() ? "" : ", ";
            names += name;
        }
    }
    return names;
}

}  // namespace engine::scene
