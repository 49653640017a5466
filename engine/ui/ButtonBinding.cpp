/*
 * Resolves a button's handler from scene data and calls it. Read checks the JSON, stores the
 * method name, then searches the target object's components for a registered method of that name,
 * filling `target` and `method` together. Invoke depends on that pair: with either one null a
 * click does nothing.
 */
#include "engine/ui/ButtonBinding.h"

#include <stdexcept>

#include "engine/scene/Registry.h"

namespace engine::ui {

void ButtonBinding::Invoke(SceneObject& caller) const {
    if (!bound()) {
        return;
    }
    if (target->gameObject().destroyed()) {
        throw std::runtime_error("button '" + caller.Path() + "': the object of its handler " +
                                 methodName + " has been destroyed");
    }
    method->invoke(*target, caller);
}

}  // namespace engine::ui

namespace engine::scene {

void Codec<ui::ButtonBinding>::Read(const Json& j, ui::ButtonBinding& out, ReadContext& ctx) {
    // Resetting first means that a read which stops at an error leaves the binding unbound, not
    // holding an earlier handler.
    out = ui::ButtonBinding{};
    if (!j.is_object() || !j.contains("target") || !j.contains("method")) {
        ctx.Error("expected {\"target\": object path, \"method\": name}, got " + DescribeJson(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // A stray member is reported without returning, so the remaining members are still
        // checked.
        if (it.key() != "target" && it.key() != "method") {
            auto guard = ctx.Member(it.key());
            ctx.Error("unknown member (members: target, method)");
        }
    }
    const Json& method = j["method"];
    if (!method.is_string() || method.get<std::string>().empty()) {
        auto guard = ctx.Member("method");
        ctx.Error("expected the name of a method, got " + DescribeJson(method));
        return;
    }
    // Stored before the path is read, because the callback below looks the method up by
    // `out.methodName`.
    out.methodName = method.get<std::string>();
    const Registry& registry = ctx.registry();
    ReadObjectPath(j["target"], ctx, "the path of the object to call",
                   [&out, &registry](SceneObject& o) -> std::string {
                       std::string known;
                       for (const auto& c : o.components()) {
                           // Components whose type is not registered have no handlers to offer and
                           // are skipped.
                           const TypeInfo* info = registry.Find(*c);
                           if (info == nullptr) {
                               continue;
                           }
                           if (const MethodInfo* m = info->FindMethod(out.methodName)) {
                               out.target = c.get();
                               out.method = m;
                               return {};
                           }
                           // Collects names for the error text in case no component matches: a
                           // type Shop with methods Open and Close gives "it has Shop.Open,
                           // Shop.Close".
                           for (const auto& m : info->methods) {
                               known += (known.empty() ? "" : ", ") + info->name + "." + m.name;
                           }
                       }
                       return "object '" + o.Path() + "' has no click handler named \"" +
                              out.methodName + "\" (" +
                              (known.empty() ? "it has none" : "it has " + known) + ")";
                   });
}

}  // namespace engine::scene
