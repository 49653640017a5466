#include "engine/scene/Composition.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/di/CompositionError.h"
#include "engine/di/Installer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scene {

std::string Describe(const Component& component, const Registry& registry) {
    const TypeInfo* info = registry.Find(component);
    const std::string type = info != nullptr ? info->name : DemangledName(typeid(component));
    return type + " on '" + component.gameObject().Path() + "'";
}

Composition::Composition(const Registry& registry, SceneDocument& document, di::Scope* parent,
                         std::string scopeName)
    : registry_(registry), document_(document) {
    scopes_.push_back(
        std::make_unique<di::Scope>(std::move(scopeName), parent, document.roots(), nullptr));
}

Composition::~Composition() = default;

di::Scope& Composition::ScopeOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr;) {
        if (auto it = scopeOfObject_.find(o); it != scopeOfObject_.end()) {
            return *it->second;
        }
        const Transform* parent = o->transform().parent();
        o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return scope();
}

void Composition::BuildScopes() {
    // Marks are listed in build order, so an enclosing scope is always made before its inner ones.
    for (const ScopeMark& mark : document_.scopes()) {
        const Transform* parent = mark.object->transform().parent();
        di::Scope& outer = parent != nullptr ? ScopeOf(parent->gameObject()) : scope();
        scopes_.push_back(std::make_unique<di::Scope>(
            mark.object->Path(), &outer, std::vector<SceneObject*>{mark.object}, nullptr));
        scopeOfObject_[mark.object] = scopes_.back().get();
    }
}

void Composition::Register(std::vector<std::string>& problems) {
    ForEachDepthFirst(document_.roots(), [&](SceneObject& object) {
        for (const auto& c : object.components()) {
            auto* installer = dynamic_cast<di::Installer*>(c.get());
            if (installer == nullptr) {
                continue;
            }
            di::Scope& target = ScopeOf(object);
            target.SetCurrentRegistrar(Describe(*installer, registry_));
            try {
                installer->InstallBindings(target);
            } catch (const di::CompositionError& e) {
                for (const auto& p : e.problems()) {
                    problems.push_back(Describe(*installer, registry_) + ": " + p);
                }
            }
        }
    });
}

void Composition::Export(std::vector<std::string>& problems) {
    for (const ScopeMark& mark : document_.scopes()) {
        di::Scope& inner = *scopeOfObject_.at(mark.object);
        for (const TypeInfo* type : mark.exports) {
            void* instance = nullptr;
            const std::string asker = "the export list of '" + mark.object->Path() + "'";
            try {
                if (inner.HasOwn(type->type)) {
                    instance = inner.ResolveErased(type->type, type->name, asker);
                } else {
                    ForEachDepthFirst(document_.roots(), [&](SceneObject& o) {
                        if (instance != nullptr ||
                            !o.transform().IsChildOf(mark.object->transform())) {
                            return;
                        }
                        for (const auto& c : o.components()) {
                            if (std::type_index(typeid(*c)) == type->type) {
                                instance = type->castComponent(*c);
                                return;
                            }
                        }
                    });
                }
            } catch (const di::CompositionError& e) {
                problems.insert(problems.end(), e.problems().begin(), e.problems().end());
                continue;
            }
            if (instance == nullptr) {
                problems.push_back(asker + " names " + type->name + ", but its tree has none");
                continue;
            }
            inner.parent()->BindErased(type->type, type->name, instance);
        }
    }
}

void Composition::Deliver(std::vector<std::string>& problems) {
    ForEachDepthFirst(document_.roots(), [&](SceneObject& object) {
        for (const auto& c : object.components()) {
            const TypeInfo* info = registry_.Find(*c);
            if (info == nullptr) {
                continue;
            }
            di::Scope& from = ScopeOf(object);
            const std::string asker = Describe(*c, registry_);
            for (const FieldInfo& field : info->fields) {
                if (field.kind == FieldInfo::Kind::Authored) {
                    continue;
                }
                try {
                    field.receive(c.get(), from, asker + " (field " + field.name + ")");
                } catch (const di::CompositionError& e) {
                    problems.insert(problems.end(), e.problems().begin(), e.problems().end());
                }
            }
        }
    });
}

void Composition::Compose() {
    BuildScopes();
    std::vector<std::string> problems;
    Register(problems);
    Export(problems);
    if (problems.empty()) {
        Deliver(problems);
    }
    if (!problems.empty()) {
        throw di::CompositionError(std::move(problems));
    }
}

void Composition::InitializeAll() {
    for (auto& s : scopes_) {
        s->InitializeAll();
    }
}

}  // namespace engine::scene
