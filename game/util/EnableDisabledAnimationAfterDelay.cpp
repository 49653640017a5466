/*
 * Switches an Animator off when the component starts and on again after a delay. The scene check
 * reports a missing Animator early; the start looks it up again, keeps the pointer and hands over
 * to a routine that does the switching and the waiting.
 */
#include "game/util/EnableDisabledAnimationAfterDelay.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void EnableDisabledAnimationAfterDelay::Describe(
    engine::scene::FieldsOf<EnableDisabledAnimationAfterDelay>& f) {
    f.Field("delay", &EnableDisabledAnimationAfterDelay::delay);
}

void EnableDisabledAnimationAfterDelay::CheckSceneData(engine::scene::DataCheck& check) const {
    if (gameObject().GetComponent<engine::Animator>() == nullptr) {
        check.Error("", "needs an Animator on the same object");
    }
}

void EnableDisabledAnimationAfterDelay::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    // The routine uses the pointer without testing it, so a missing Animator has to stop the start
    // here.
    if (animator == nullptr) {
        throw std::runtime_error("EnableDisabledAnimationAfterDelay on '" + gameObject().Path() +
                                 "' found no Animator on its object");
    }
    StartRoutine(EnableRoutine());
}

engine::Routine EnableDisabledAnimationAfterDelay::EnableRoutine() {
    animator->SetEnabled(false);
    co_await engine::WaitSeconds{delay};
    animator->SetEnabled(true);
}
