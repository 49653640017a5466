#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandler.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Registry.h"

// A contact handler that writes down what it hears, and may change the scene when a contact
// starts, for the physics tests.
namespace physics_testing {

// "Area+Probe": Area heard that it started touching Probe; "Area-Probe": that it stopped.
// "(destroyed)" follows the other object's name when it was destroyed by then.
inline std::vector<std::string>& Heard() {
    static std::vector<std::string> lines;
    return lines;
}

class ContactRecorder : public engine::Component, public engine::ContactHandler {
public:
    engine::SceneObject* activateOnEnter = nullptr;
    engine::SceneObject* deactivateOnEnter = nullptr;
    engine::SceneObject* destroyOnEnter = nullptr;
    engine::SceneObject* moveAwayOnEnter = nullptr;

    void OnContactEnter(engine::Collider& other) override {
        Write('+', other);
        if (activateOnEnter != nullptr) {
            activateOnEnter->SetActive(true);
        }
        if (deactivateOnEnter != nullptr) {
            deactivateOnEnter->SetActive(false);
        }
        if (destroyOnEnter != nullptr) {
            gameObject().scene().DestroyImmediate(*destroyOnEnter);
        }
        if (moveAwayOnEnter != nullptr) {
            moveAwayOnEnter->transform().SetPosition({100.0f, 0.0f, 0.0f});
        }
    }
    void OnContactExit(engine::Collider& other) override { Write('-', other); }

    static void Describe(engine::scene::FieldsOf<ContactRecorder>& f) {
        f.Field("activateOnEnter", &ContactRecorder::activateOnEnter)
            .Field("deactivateOnEnter", &ContactRecorder::deactivateOnEnter)
            .Field("destroyOnEnter", &ContactRecorder::destroyOnEnter)
            .Field("moveAwayOnEnter", &ContactRecorder::moveAwayOnEnter);
    }

private:
    void Write(char what, const engine::Collider& other) {
        const engine::SceneObject& o = other.gameObject();
        Heard().push_back(gameObject().name() + what + o.name() +
                          (o.destroyed() ? "(destroyed)" : ""));
    }
};

inline const engine::scene::Registry& PhysicsRegistry() {
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        engine::RegisterPhysicsTypes(r);
        r.Component<ContactRecorder>("ContactRecorder");
        return r;
    }();
    return registry;
}

}  // namespace physics_testing
