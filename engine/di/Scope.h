#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/di/Initializable.h"

namespace engine::di {

// A scope of the composition (project, scene or one object's tree): registrations by type, looked
// up nearest first. Four kinds of registration:
//   given instance        BindInstance(ptr)
//   found in the tree     BindFromTree<T>(): the first T in the scope's tree, inactive included
//   created               BindCreated<I>(factory): made once, on first need, owned by the scope
//   also under interfaces BindInstanceWithInterfaces<T, I...>(ptr); IInitializable among them
//                         makes the scope call Initialize().
// A single resolution fails when no scope has the type, or the nearest scope that has it has it
// more than once. A list resolution gathers every instance from this scope outwards, once each.
class Scope {
public:
    // `roots` are the objects whose trees "found in the tree" searches (empty: the whole scene).
    Scope(std::string name, Scope* parent, std::vector<SceneObject*> roots, Scene* scene);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    const std::string& name() const { return name_; }
    Scope* parent() const { return parent_; }

    // Who makes a registration or asks for a reference, for messages.
    void SetCurrentRegistrar(std::string who) { registrar_ = std::move(who); }

    template <class T>
    void BindInstance(T* instance) {
        AddBinding(std::type_index(typeid(T)), TypeName<T>(), instance, nullptr);
    }

    template <class T, class... Interfaces>
    void BindInstanceWithInterfaces(T* instance) {
        BindInstance<T>(instance);
        (BindInstance<Interfaces>(static_cast<Interfaces*>(instance)), ...);
        if constexpr ((std::is_same_v<Interfaces, IInitializable> || ...)) {
            initializables_.push_back(static_cast<IInitializable*>(instance));
        }
    }

    template <class T>
    void BindFromTree() {
        Binding b = MakeBinding(std::type_index(typeid(T)), TypeName<T>());
        b.find = [this]() -> void* { return FindInTree<T>(); };
        bindings_.push_back(std::move(b));
    }

    // `factory` makes the object; it may resolve its own dependencies from the scope it is given.
    template <class I>
    void BindCreated(std::function<std::shared_ptr<I>(Scope&)> factory) {
        Binding b = MakeBinding(std::type_index(typeid(I)), TypeName<I>());
        b.create = [factory = std::move(factory)](Scope& s) -> std::shared_ptr<void> {
            return std::static_pointer_cast<void>(factory(s));
        };
        bindings_.push_back(std::move(b));
    }

    // Registers an instance under a type known only at run time (scene data exports).
    void BindErased(std::type_index type, std::string typeName, void* instance);

    // The nearest registration; throws CompositionError naming the type and `asker`.
    template <class T>
    T* Resolve(const std::string& asker) {
        return static_cast<T*>(ResolveErased(std::type_index(typeid(T)), TypeName<T>(), asker));
    }
    template <class T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> out;
        for (void* p : ResolveAllErased(std::type_index(typeid(T)))) {
            out.push_back(static_cast<T*>(p));
        }
        return out;
    }
    void* ResolveErased(std::type_index type, const std::string& typeName,
                        const std::string& asker);
    std::vector<void*> ResolveAllErased(std::type_index type);
    // Whether this scope level itself registers the type.
    bool HasOwn(std::type_index type) const;

    // Calls Initialize() on this scope's initialisable registrations, in registration order.
    void InitializeAll();

private:
    struct Binding {
        std::type_index type;
        std::string typeName;
        std::string registrar;
        void* instance = nullptr;
        std::function<void*()> find;
        std::function<std::shared_ptr<void>(Scope&)> create;
        std::shared_ptr<void> owned;
        bool resolving = false;
    };

    Binding MakeBinding(std::type_index type, std::string typeName) const;
    void AddBinding(std::type_index type, std::string typeName, void* instance, void*);
    void* Produce(Binding& binding, const std::string& asker);

    template <class T>
    T* FindInTree() {
        std::vector<SceneObject*> roots = roots_;
        if (roots.empty() && scene_ != nullptr) {
            roots = scene_->roots();
        }
        for (SceneObject* root : roots) {
            if (T* found = root->GetComponentInChildren<T>(true)) {
                return found;
            }
        }
        return nullptr;
    }

    std::string name_;
    Scope* parent_;
    std::vector<SceneObject*> roots_;
    Scene* scene_;
    std::string registrar_;
    std::vector<Binding> bindings_;
    std::vector<IInitializable*> initializables_;
};

}  // namespace engine::di
