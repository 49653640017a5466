/*
 * Wires up the objects of a loaded document, and later of template copies, through dependency
 * injection scopes. Each unit of work goes through the same steps: its marked scopes are built,
 * installers register bindings, marked scopes export to their enclosing scope, and then fields
 * receive their references. The steps share scopeOfObject_, which ScopeOf searches to find the
 * scope an object belongs to, so scopes must be built before anything is registered. Problems are
 * collected through all steps and thrown together. The document's scopes are initialised by a
 * separate call, while ComposeCopy initialises its own.
 */
#include "engine/scene/Composition.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/di/CompositionError.h"
#include "engine/di/Installer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scene {

std::string Describe(const Component& component, const Registry& registry) {
    // A component type the registry does not know is named by its C++ type, so messages can still
    // name it.
    const TypeInfo* info = registry.Find(component);
    const std::string type = info != nullptr ? info->name : DemangledName(typeid(component));
    return type + " on '" + component.gameObject().Path() + "'";
}

Composition::Composition(const Registry& registry, SceneDocument& document, di::Scope* parent,
                         std::string scopeName)
    : registry_(registry), document_(document) {
    // The document points back at its composition, and the destructor must clear that. The
    // document's own scope goes in first because scope() returns the front of the list.
    document_.composition_ = this;
    scopes_.push_back(
        std::make_unique<di::Scope>(std::move(scopeName), parent, document.roots(), nullptr));
}

Composition::~Composition() {
    // Another composition may have taken over the document since; its pointer must then stay.
    if (document_.composition_ == this) {
        document_.composition_ = nullptr;
    }
}

// Walks up from the object itself to the nearest one marked as a scope. With only 'Player' marked,
// 'Player/Miner' gets the scope of 'Player', and an object with no marked ancestor gets the
// document's.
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

void Composition::BuildScopes(const std::vector<ScopeMark>& marks,
                              std::vector<std::unique_ptr<di::Scope>>& out) {
    // Marks are listed in build order, so an enclosing scope is always made before its inner ones.
    for (const ScopeMark& mark : marks) {
        const Transform* parent = mark.object->transform().parent();
        di::Scope& outer = parent != nullptr ? ScopeOf(parent->gameObject()) : scope();
        out.push_back(std::make_unique<di::Scope>(mark.object->Path(), &outer,
                                                  std::vector<SceneObject*>{mark.object}, nullptr));
        // Recorded at once, so that a mark further down the list finds this scope as its outer
        // one. The map does not own the scope: `out` must outlive the entry.
        scopeOfObject_[mark.object] = out.back().get();
    }
}

void Composition::Register(const Unit& unit, std::vector<std::string>& problems) {
    ForEachDepthFirst(unit.roots, [&](SceneObject& object) {
        for (const auto& c : object.components()) {
            // Installer is an interface a component may also implement, so it is looked for by a
            // cast across types.
            auto* installer = dynamic_cast<di::Installer*>(c.get());
            if (installer == nullptr) {
                continue;
            }
            di::Scope& target = ScopeOf(object);
            // Set before the installer runs, so the scope knows which component the bindings that
            // follow come from.
            target.SetCurrentRegistrar(Describe(*installer, registry_));
            try {
                installer->InstallBindings(target);
            } catch (const di::CompositionError& e) {
                // One failing installer does not stop the others; its problems are listed under
                // its own name.
                for (const auto& p : e.problems()) {
                    problems.push_back(Describe(*installer, registry_) + ": " + p);
                }
            }
        }
    });
}

void Composition::Export(const Unit& unit, std::vector<std::string>& problems) {
    for (const ScopeMark& mark : unit.marks) {
        di::Scope& inner = *scopeOfObject_.at(mark.object);
        for (const TypeInfo* type : mark.exports) {
            void* instance = nullptr;
            const std::string asker = "the export list of '" + mark.object->Path() + "'";
            try {
                // A binding registered in the scope itself wins over a component found in its
                // tree.
                if (inner.HasOwn(type->type)) {
                    instance = inner.ResolveErased(type->type, type->name, asker);
                } else {
                    ForEachDepthFirst({mark.object}, [&](SceneObject& o) {
                        for (const auto& c : o.components()) {
                            const Component& candidate = *c;
                            // The first match in depth-first order is kept, and the rest of the
                            // walk changes nothing. The type must be exactly the one listed: a
                            // component of a derived class does not match.
                            if (instance == nullptr &&
                                std::type_index(typeid(candidate)) == type->type) {
                                instance = type->castComponent(*c);
                            }
                        }
                    });
                }
            } catch (const di::CompositionError& e) {
                problems.insert(problems.end(), e.problems().begin(), e.problems().end());
                // The failure is already listed; going on would add a second message saying that
                // the tree has none.
                continue;
            }
            if (instance == nullptr) {
                problems.push_back(asker + " names " + type->name + ", but its tree has none");
                continue;
            }
            // An export goes up one level only, to the scope directly around this one.
            inner.parent()->BindErased(type->type, type->name, instance);
        }
    }
}

void Composition::Deliver(const Unit& unit, std::vector<std::string>& problems) {
    ForEachDepthFirst(unit.roots, [&](SceneObject& object) {
        for (const auto& c : object.components()) {
            const TypeInfo* info = registry_.Find(*c);
            if (info == nullptr) {
                continue;
            }
            for (const FieldInfo& field : info->fields) {
                // Authored fields hold values from the scene data and are not delivered by a
                // scope.
                if (field.kind == FieldInfo::Kind::Authored) {
                    continue;
                }
                try {
                    field.receive(c.get(), ScopeOf(object),
                                  Describe(*c, registry_) + " (field " + field.name + ")");
                } catch (const di::CompositionError& e) {
                    problems.insert(problems.end(), e.problems().begin(), e.problems().end());
                }
            }
        }
    });
}

void Composition::Compose(const Unit& unit, std::vector<std::string>& problems) {
    Register(unit, problems);
    Export(unit, problems);
    // Delivery needs the complete set of bindings; after a failed registration or export it would
    // only add errors that follow from the first. `problems` must therefore be empty when this is
    // called.
    if (problems.empty()) {
        Deliver(unit, problems);
    }
}

void Composition::CheckTemplates(std::vector<std::string>& problems) {
    for (const auto& [name, tpl] : document_.templates()) {
        auto* root = const_cast<SceneObject*>(tpl->prototype());
        if (root == nullptr) {
            continue;
        }
        // These scopes live for one turn of the loop, but their outer scopes are the real ones, so
        // a prototype can resolve what the document registers.
        std::vector<std::unique_ptr<di::Scope>> scratch;
        BuildScopes(tpl->scopes(), scratch);
        std::vector<std::string> found;
        const std::vector<SceneObject*> roots{root};
        Compose({roots, tpl->scopes()}, found);
        for (const ScopeMark& mark : tpl->scopes()) {
            // The scratch scopes are about to be destroyed, and an entry left behind would give
            // ScopeOf a dangling pointer.
            scopeOfObject_.erase(mark.object);
        }
        for (const std::string& p : found) {
            problems.push_back(tpl->origin().file + ": " + tpl->origin().path + ": " + p);
        }
    }
}

void Composition::Compose() {
    BuildScopes(document_.scopes(), scopes_);
    std::vector<std::string> problems;
    Compose({document_.roots(), document_.scopes()}, problems);
    // Prototypes resolve against the document's scopes, so they are checked only once the document
    // itself composed without problems.
    if (problems.empty()) {
        CheckTemplates(problems);
    }
    if (!problems.empty()) {
        throw di::CompositionError(std::move(problems));
    }
}

void Composition::ComposeCopy(SceneObject& root, const std::vector<ScopeMark>& marks) {
    // Scopes from this index on belong to the copy. Only those are initialised below, and only
    // after its references have been delivered.
    const std::size_t first = scopes_.size();
    BuildScopes(marks, scopes_);
    std::vector<std::string> problems;
    const std::vector<SceneObject*> roots{&root};
    Compose({roots, marks}, problems);
    if (!problems.empty()) {
        throw di::CompositionError(std::move(problems));
    }
    for (std::size_t i = first; i < scopes_.size(); ++i) {
        scopes_[i]->InitializeAll();
    }
}

void Composition::InitializeAll() {
    // Scopes are kept in the order they were made, so an enclosing scope is initialised before its
    // inner ones.
    for (auto& s : scopes_) {
        s->InitializeAll();
    }
}

}  // namespace engine::scene
