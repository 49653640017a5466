#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class ParticleSystem;

// Plays the ParticleSystem on its object when it starts and again every `interval` seconds of
// game time, for samples and tuning of bursts.
class BurstRepeater : public Component {
public:
    float interval = 1.0f;

    static void Describe(scene::FieldsOf<BurstRepeater>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine Repeat();

    ParticleSystem* system_ = nullptr;
};

}  // namespace engine
