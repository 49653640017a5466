/*
 * Replays a particle system from an endless coroutine, which uses the pointer unchecked and so
 * relies on Awake having found it before OnEnable starts the loop.
 */
#include "engine/render/BurstRepeater.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {

void BurstRepeater::Describe(scene::FieldsOf<BurstRepeater>& f) {
    f.Field("interval", &BurstRepeater::interval);
}

void BurstRepeater::CheckSceneData(scene::DataCheck& check) const {
    // Negated so that NaN, which fails the comparison, is reported along with zero and negatives.
    if (!(interval > 0.0f)) {
        check.Error("interval", "expected an interval above 0 seconds");
    }
    if (gameObject().GetComponent<ParticleSystem>() == nullptr) {
        check.Error("", "needs a ParticleSystem on the same object");
    }
}

void BurstRepeater::Awake() {
    system_ = gameObject().GetComponent<ParticleSystem>();
    if (system_ == nullptr) {
        throw std::runtime_error("BurstRepeater on '" + gameObject().Path() +
                                 "' needs a ParticleSystem on the same object");
    }
}

// Routines end when the component stops being active, so each activation starts its own.
void BurstRepeater::OnEnable() {
    StartRoutine(Repeat());
}

Routine BurstRepeater::Repeat() {
    for (;;) {
        // Playing before waiting puts a burst ahead of the first interval; the field is read anew
        // each round, so a change counts from the next wait.
        system_->Play();
        co_await WaitSeconds{interval};
    }
}

}  // namespace engine
