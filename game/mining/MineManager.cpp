/*
 * Runs a rock's cycle of hits, emptying and regrowth, with mineDS.CurrentHP as the state its steps
 * share. Initialize copies the tuning values and fills the hit points, and must run before Start,
 * which shows the first state. OnAxeEnter spawns stones, lowers the count and passes it to
 * PlayState, which updates the models and, at 0, moves the hit area away, grants the experience
 * and starts Regenerate. After its wait, Regenerate restores the count, the models and the hit
 * area.
 */
#include "game/mining/MineManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/VectorMath.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/audio/AudioManager.h"
#include "game/audio/HapticsManager.h"
#include "game/frame/tuning/MineBaseSettingsSO.h"
#include "game/frame/tuning/SceneBounds.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/mining/MineParticleManager.h"
#include "game/mining/MineStoneLootSpawner.h"
#include "game/progression/PlayerLevelManager.h"

namespace {

// A "mine" line of the trace: what a hit did to a rock, or that it emptied or came back.
void TraceMine(const engine::SceneObject& rock, std::string_view what, int hp, int stones) {
    // Leaving here skips building the path and the JSON text when nobody is tracing.
    if (!engine::Trace::Enabled()) {
        return;
    }
    engine::JsonText body;
    body.BeginObject().Key("rock").String(rock.Path()).Key("event").String(what);
    body.Key("hp").Int(hp);
    // A negative count marks an event without stones: "empty" and "regenerated" pass -1 and the
    // key is left out, while a hit that drops 0 still writes it.
    if (stones >= 0) {
        body.Key("stones").Int(stones);
    }
    engine::Trace::Emit("mine", body.EndObject());
}

}  // namespace

void MineManager::Describe(engine::scene::FieldsOf<MineManager>& f) {
    using M = MineManager;
    f.Field("mineDS", &M::mineDS)
        .Field("hitArea", &M::hitArea)
        .Field("model", &M::model)
        .Field("hp0Model", &M::hp0Model)
        .Field("modelGroup", &M::modelGroup)
        .Field("hitCooldown", &M::hitCooldown)
        .Field("eachHitLootDropCount", &M::eachHitLootDropCount)
        .Receive("mineBaseSettingsSO", &M::mineBaseSettingsSO)
        .Receive("mineParticleManager", &M::mineParticleManager)
        .Receive("mineStoneLootSpawner", &M::mineStoneLootSpawner)
        .Receive("playerLevelManager", &M::playerLevelManager)
        .Receive("audioManager", &M::audioManager)
        .Receive("hapticsManager", &M::hapticsManager);
}

void MineManager::CheckSceneData(engine::scene::DataCheck& check) const {
    const char* paths[][2] = {{"hitArea", "the rock's hit area"},
                              {"model", "the model that shrinks"},
                              {"hp0Model", "the empty model"},
                              {"modelGroup", "the full rock's group"}};
    // Runs parallel to paths: values[i] is the pointer that paths[i] describes. A new entry goes
    // at the same place in both, and the loop's bound of 4 grows with it.
    const void* values[] = {hitArea, model, hp0Model, modelGroup};
    for (std::size_t i = 0; i < 4; ++i) {
        if (values[i] == nullptr) {
            check.Error(paths[i][0], std::string("expected the path of ") + paths[i][1]);
        }
    }
    // Every stone of a hit is made and thrown in that frame (with a gold pickaxe, those of every
    // hit the rock has left); below 0 a hit drops nothing.
    if (eachHitLootDropCount > scene_bounds::MAX_STONES_A_HIT) {
        check.Error("eachHitLootDropCount",
                    "expected at most " + std::to_string(scene_bounds::MAX_STONES_A_HIT) +
                        " stones a hit, got " + std::to_string(eachHitLootDropCount));
    } else if (eachHitLootDropCount < 0) {
        check.Warning("eachHitLootDropCount", "is negative (a hit drops nothing)");
    }
}

void MineManager::Initialize() {
    // Taken before PlayState can move the hit area, as Regenerate puts it back to exactly this
    // position.
    hitAreaStartPos = hitArea->position();
    maxHP = mineBaseSettingsSO->MaxHP();
    mineDS.CurrentHP = maxHP;
    regenCooldownDuration = mineBaseSettingsSO->RegenerationCooldown_seconds();
}

void MineManager::Start() {
    PlayState(mineDS.CurrentHP);
}

void MineManager::OnAxeEnter(engine::Collider&) {
    // An empty rock takes no hits: a swing still running as it empties, or a neighbour's, would
    // otherwise drop free stones and grant its experience again.
    if (!canHit_ || mineDS.CurrentHP <= 0) {
        return;
    }
    mineParticleManager->Play();
    audioManager->PlayAudio_HIT();
    hapticsManager->Pulse(HapticType::Hit);
    int stones = eachHitLootDropCount;
    if (IsPickaxeGold) {
        // The product needs the hit points as they were before the hit, so they are cleared only
        // afterwards: 3 stones a hit with 4 hits left drop 12 stones.
        stones = eachHitLootDropCount * mineDS.CurrentHP;
        mineStoneLootSpawner->Spawn(stones);
        mineDS.CurrentHP = 0;
    } else {
        mineStoneLootSpawner->Spawn(stones);
        mineDS.CurrentHP -= 1;
    }
    TraceMine(gameObject(), "hit", mineDS.CurrentHP, stones);
    StartRoutine(HitCooldown());
    PlayState(mineDS.CurrentHP);
}

engine::Routine MineManager::HitCooldown() {
    // Contacts that arrive while this is false are dropped by OnAxeEnter, not kept for later.
    canHit_ = false;
    co_await engine::WaitSeconds{hitCooldown};
    canHit_ = true;
}

void MineManager::PlayState(int hp) {
    ManageModel(hp);
    // Testing for exactly 0 is enough after a hit, because OnAxeEnter only takes 1 from a positive
    // count or sets it to 0.
    if (hp == 0) {
        // Moves the hit area away from the rock: a start of (2, 0, 3) becomes (-20, 0, -30).
        // hitAreaStartPos itself stays unchanged for the way back.
        hitArea->SetPosition(hitAreaStartPos * -10.0f);
        TraceMine(gameObject(), "empty", hp, -1);
        playerLevelManager->OnMineDestroyed(mineBaseSettingsSO->XPGain());
        StartRoutine(Regenerate());
    }
}

void MineManager::ManageModel(int hp) {
    if (hp != 0) {
        // The two models are swapped back only at full hit points; a partial hit finds the group
        // already showing and changes just the scale.
        if (hp == maxHP) {
            modelGroup->SetActive(true);
            hp0Model->SetActive(false);
        }
        // Shrinks the model evenly from 1.0 at full to 0.6 at the last hit: with a maximum of 5, 3
        // hits left give 0.8. It reads mineDS.CurrentHP and not hp, so callers must set the member
        // first.
        const float s = engine::Lerp(1.0f, 0.6f,
                                     engine::InverseLerp(static_cast<float>(maxHP), 1.0f,
                                                         static_cast<float>(mineDS.CurrentHP)));
        model->SetLocalScale(glm::vec3(s));
    } else {
        hp0Model->SetActive(true);
        modelGroup->SetActive(false);
    }
}

engine::Routine MineManager::Regenerate() {
    co_await engine::WaitSeconds{regenCooldownDuration};
    // Set before ManageModel, which takes the scale from this member; the other way round the
    // model would be scaled for an empty rock.
    mineDS.CurrentHP = maxHP;
    ManageModel(maxHP);
    hitArea->SetPosition(hitAreaStartPos);
    TraceMine(gameObject(), "regenerated", mineDS.CurrentHP, -1);
    // With a maximum above 0 this only repeats the model update, since the branch for 0 is not
    // entered.
    PlayState(mineDS.CurrentHP);
}

const StoneDSSO* MineManager::StoneKind() const {
    // Without a spawner the kind is null, which ReportState writes as "none".
    return mineStoneLootSpawner != nullptr ? mineStoneLootSpawner->stoneSO() : nullptr;
}

void MineManager::ReportState(nlohmann::json& state) const {
    nlohmann::json& rocks = state["rocks"];
    // Looking up an absent key creates it as null, so the array is made only then; entries already
    // pushed by other rocks are kept.
    if (!rocks.is_array()) {
        rocks = nlohmann::json::array();
    }
    const StoneDSSO* kind = StoneKind();
    rocks.push_back({{"path", gameObject().Path()},
                     {"kind", kind != nullptr ? engine::EnumName(kind->stoneType) : "none"},
                     {"hp", mineDS.CurrentHP},
                     {"canHit", canHit_},
                     {"empty", mineDS.CurrentHP == 0}});
}
