/*
 * Stores a scope's registrations and answers lookups by walking the parent chain outwards from
 * this scope. A single lookup stops at the first scope that has the type, while a list lookup
 * walks the whole chain; both pass the binding to Produce, which finds or creates the instance on
 * first need and keeps it there. A registration that cannot be met is reported when it is asked
 * for, not when it is made.
 */
#include "engine/di/Scope.h"

#include <algorithm>

#include "engine/di/CompositionError.h"

namespace engine::di {

Scope::Scope(std::string name, Scope* parent, std::vector<SceneObject*> roots, Scene* scene)
    : name_(std::move(name)), parent_(parent), roots_(std::move(roots)), scene_(scene) {}

// Copies the current registrar into the binding, so SetCurrentRegistrar must come before the
// registrations it is to be named for in error messages.
Scope::Binding Scope::MakeBinding(std::type_index type, std::string typeName) const {
    Binding b{type, std::move(typeName), registrar_, nullptr, {}, {}, {}, false};
    return b;
}

void Scope::AddBinding(std::type_index type, std::string typeName, void* instance, void*) {
    Binding b = MakeBinding(type, std::move(typeName));
    b.instance = instance;
    bindings_.push_back(std::move(b));
}

void Scope::BindErased(std::type_index type, std::string typeName, void* instance) {
    AddBinding(type, std::move(typeName), instance, nullptr);
}

bool Scope::HasOwn(std::type_index type) const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [&](const Binding& b) { return b.type == type; });
}

// Tries a ready instance, then the tree search, then the factory. The first success is kept in
// b.instance, so later calls neither search nor create again.
void* Scope::Produce(Binding& b, const std::string& asker) {
    if (b.instance != nullptr) {
        return b.instance;
    }
    if (b.find) {
        b.instance = b.find();
        if (b.instance == nullptr) {
            throw CompositionError({asker + " asks for " + b.typeName + ", which " + b.registrar +
                                    " registers as found in the tree of scope '" + name_ +
                                    "', but the tree has none"});
        }
        return b.instance;
    }
    if (b.create) {
        if (b.resolving) {
            throw CompositionError(
                {"the created " + b.typeName + " of scope '" + name_ + "' depends on itself"});
        }
        // Marks the factory as running: if it asks for its own type again, directly or through
        // another factory, the check above throws instead of recursing without end.
        b.resolving = true;
        b.owned = b.create(*this);
        b.resolving = false;
        b.instance = b.owned.get();
        return b.instance;
    }
    throw CompositionError(
        {asker + " asks for " + b.typeName + ", registered without an instance by " + b.registrar});
}

void* Scope::ResolveErased(std::type_index type, const std::string& typeName,
                           const std::string& asker) {
    for (Scope* scope = this; scope != nullptr; scope = scope->parent_) {
        Binding* found = nullptr;
        int count = 0;
        for (Binding& b : scope->bindings_) {
            if (b.type == type) {
                found = found == nullptr ? &b : found;
                ++count;
            }
        }
        // Counted for one level only: two registrations here are an error even if an outer scope
        // has just one, while a single one here hides any number further out.
        if (count > 1) {
            throw CompositionError({asker + " asks for one " + typeName + ", but scope '" +
                                    scope->name_ + "' registers it " + std::to_string(count) +
                                    " times"});
        }
        if (found != nullptr) {
            // Called on the scope that holds the binding, so an outer registration searches its
            // own tree and its factory resolves from there, not from the asker's scope.
            return scope->Produce(*found, asker);
        }
    }
    throw CompositionError({asker + " asks for " + typeName + ", which no scope from '" + name_ +
                            "' outwards registers"});
}

std::vector<void*> Scope::ResolveAllErased(std::type_index type) {
    std::vector<void*> out;
    for (Scope* scope = this; scope != nullptr; scope = scope->parent_) {
        for (Binding& b : scope->bindings_) {
            if (b.type != type) {
                continue;
            }
            void* p = scope->Produce(b, "a list of " + b.typeName);
            if (std::find(out.begin(), out.end(), p) == out.end()) {
                out.push_back(p);
            }
        }
    }
    return out;
}

void Scope::InitializeAll() {
    std::vector<IInitializable*> done;
    for (IInitializable* i : initializables_) {
        // An object registered twice is initialised once, at its first position.
        if (std::find(done.begin(), done.end(), i) == done.end()) {
            done.push_back(i);
            i->Initialize();
        }
    }
}

}  // namespace engine::di
