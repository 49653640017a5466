#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class ParticleSystem;
}

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

// The rock's hit burst.
class MineParticleManager : public engine::Component {
public:
    // Plays the burst from its start.
    void Play();

    static void Describe(engine::scene::FieldsOf<MineParticleManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    engine::ParticleSystem* particle = nullptr;
};
