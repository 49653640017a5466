/*
 * Passes a rock's hit burst on to the particle system that its scene data names.
 */
#include "game/mining/MineParticleManager.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void MineParticleManager::Describe(engine::scene::FieldsOf<MineParticleManager>& f) {
    f.Field("particle", &MineParticleManager::particle);
}

void MineParticleManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (particle == nullptr) {
        check.Error("particle", "expected the path of an object with a ParticleSystem");
    }
}

// Needs `particle` to be set; CheckSceneData reports it when it is not.
void MineParticleManager::Play() {
    particle->Play();
}
