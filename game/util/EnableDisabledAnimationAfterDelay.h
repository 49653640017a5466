#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Animator;
}

// Holds the animator on the same object still for `delay` seconds of game time after the scene
// starts, then lets it play: a decoration that comes to life late.
class EnableDisabledAnimationAfterDelay : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<EnableDisabledAnimationAfterDelay>& f);
    // It switches the Animator on its own object.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    // Throws when the object has no animator: the scene data put this component in the wrong place.
    void Start() override;

private:
    engine::Routine EnableRoutine();

    float delay = 0.0f;
    engine::Animator* animator = nullptr;  // the animator on the same object, found at start
};
