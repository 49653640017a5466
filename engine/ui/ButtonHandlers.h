#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/scene/TypeInfo.h"

namespace engine::ui {

namespace detail {

// The shapes a click handler may have: no parameter, or the button's kind marker by pointer or
// reference.
template <class M>
struct HandlerShape;
template <class C>
struct HandlerShape<void (C::*)()> {
    using Owner = C;
    using Marker = void;
};
template <class C, class K>
struct HandlerShape<void (C::*)(K*)> {
    using Owner = C;
    using Marker = std::remove_const_t<K>;
    static constexpr bool byPointer = true;
};
template <class C, class K>
struct HandlerShape<void (C::*)(K&)> {
    using Owner = C;
    using Marker = std::remove_const_t<K>;
    static constexpr bool byPointer = false;
};

}  // namespace detail

// Registers the methods of a component type that buttons in scene data may call, next to the
// type's registration:
//   ButtonHandlers(r.Component<UIUpgradeManager>("UIUpgradeManager"))
//       .Add<&UIUpgradeManager::ClickOnUpgradeButton>("ClickOnUpgradeButton");
// A handler that takes a kind marker (UpgradeTypeComponent*) gets the one on the button's object;
// the scene check refuses a button without it.
class ButtonHandlers {
public:
    explicit ButtonHandlers(scene::TypeInfo& info) : info_(info) {}

    template <auto Method>
    ButtonHandlers& Add(std::string name) {
        using Shape = detail::HandlerShape<decltype(Method)>;
        using Owner = typename Shape::Owner;
        using Marker = typename Shape::Marker;
        if (std::type_index(typeid(Owner)) != info_.type) {
            throw std::logic_error("click handler " + name + " of " + TypeName<Owner>() +
                                   " registered on type " + info_.name);
        }
        scene::MethodInfo method;
        method.name = std::move(name);
        if constexpr (std::is_void_v<Marker>) {
            method.invoke = [](Component& self, SceneObject&) {
                (static_cast<Owner&>(self).*Method)();
            };
        } else {
            method.markerTypeName = TypeName<Marker>();
            method.findMarker = [](const SceneObject& caller) -> Component* {
                return caller.GetComponent<Marker>();
            };
            method.invoke = [](Component& self, SceneObject& caller) {
                Marker* marker = caller.GetComponent<Marker>();
                if (marker == nullptr) {
                    throw std::runtime_error("button '" + caller.Path() + "' has no " +
                                             TypeName<Marker>() + " for its click handler");
                }
                if constexpr (Shape::byPointer) {
                    (static_cast<Owner&>(self).*Method)(marker);
                } else {
                    (static_cast<Owner&>(self).*Method)(*marker);
                }
            };
        }
        info_.methods.push_back(std::move(method));
        return *this;
    }

private:
    scene::TypeInfo& info_;
};

}  // namespace engine::ui
