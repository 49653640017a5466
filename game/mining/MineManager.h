#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/di/Initializable.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/state/MineDS.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class AudioManager;
class HapticsManager;
class MineBaseSettingsSO;
class MineParticleManager;
class MineStoneLootSpawner;
class PlayerLevelManager;
class StoneDSSO;

// A rock: hit points that the pickaxe knocks off one per accepted hit (all of them with the gold
// pickaxe), a burst, the hit sound and stones at every hit, a model that shrinks from scale 1 to
// 0.6 as the hit points fall, and at zero the empty model, one grant of experience, the hit area
// moved far away (so the miner stops swinging) and regeneration after its cooldown. A cooldown
// after every accepted hit keeps one swing from counting twice. Both timers run on game time.
// An empty rock ignores the pickaxe.
class MineManager : public engine::Component,
                    public engine::di::IInitializable,
                    public engine::StateReporter {
public:
    // Takes the start position of the hit area and the hit points from the tuning, once.
    void Initialize() override;
    // A pickaxe touched the rock.
    void OnAxeEnter(engine::Collider& other);
    void SetIsPickaxeGold(bool state) { IsPickaxeGold = state; }
    // One hit takes every point left (the gold pickaxe).
    bool isPickaxeGold() const { return IsPickaxeGold; }

    int CurrentHP() const { return mineDS.CurrentHP; }
    bool CanHit() const { return canHit_; }
    // The kind of stone the rock gives; null before it is composed.
    const StoneDSSO* StoneKind() const;

    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<MineManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;

private:
    void PlayState(int hp);
    void ManageModel(int hp);
    engine::Routine HitCooldown();
    engine::Routine Regenerate();

    MineDS mineDS;
    engine::Transform* hitArea = nullptr;
    engine::Transform* model = nullptr;
    engine::SceneObject* hp0Model = nullptr;
    engine::SceneObject* modelGroup = nullptr;
    float hitCooldown = 0.0f;      // seconds of game time from one hit to the next
    int eachHitLootDropCount = 0;  // stones a hit drops
    MineBaseSettingsSO* mineBaseSettingsSO = nullptr;      // received
    MineParticleManager* mineParticleManager = nullptr;    // received
    MineStoneLootSpawner* mineStoneLootSpawner = nullptr;  // received
    PlayerLevelManager* playerLevelManager = nullptr;      // received
    AudioManager* audioManager = nullptr;                  // received
    HapticsManager* hapticsManager = nullptr;              // received

    bool canHit_ = true;
    bool IsPickaxeGold = false;
    glm::vec3 hitAreaStartPos{0.0f};
    int maxHP = 0;
    float regenCooldownDuration = 0.0f;
};
