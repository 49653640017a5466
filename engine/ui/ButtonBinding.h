#pragma once

#include <string>

#include "engine/scene/Fields.h"

namespace engine::scene {
struct MethodInfo;
}

namespace engine::ui {

// What a button calls: a named method of a component on a target object, written in scene data
// as {"target": "HUD/Settings", "method": "ClickOnSettingsBtn"}. The method is looked up among
// the click handlers that the target's component types register (ButtonHandlers), first component
// first; a name that none of them has is a scene load error at the binding's path.
struct ButtonBinding {
    Component* target = nullptr;
    const scene::MethodInfo* method = nullptr;
    std::string methodName;

    bool bound() const { return target != nullptr && method != nullptr; }
    // Calls the method; `caller` is the button's object, whose kind marker the method may take.
    void Invoke(SceneObject& caller) const;
};

}  // namespace engine::ui

namespace engine::scene {

template <>
struct Codec<ui::ButtonBinding> {
    static void Read(const Json& j, ui::ButtonBinding& out, ReadContext& ctx);
};

// A template's button calling a component of its own tree calls the copy's.
template <>
struct Copier<ui::ButtonBinding> {
    static void Copy(const ui::ButtonBinding& from, ui::ButtonBinding& to, const CopyMap& map) {
        to = from;
        to.target = map.Map(from.target);
    }
};

}  // namespace engine::scene
