#pragma once

#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

class MineHitColliderManager;
class MineManager;
class PickaxeShapeManager;
class PlayerLevelManager;

// The scene's one keeper of every rock's gate: hands each level the player reaches to every
// rock's collider switch, in list order, and puts every rock in one-hit mode while the pickaxe
// is gold.
class MinesManager : public engine::Component {
public:
    // (level, experience needed for it, experience): only the level counts here.
    void PlayerLevelManager_OnPlayerLevelIncrease(const std::tuple<int, int, int>& level);
    void PickaxeShapeManager_OnTypeChanged(PickaxeType pt);

    static void Describe(engine::scene::FieldsOf<MinesManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<MineHitColliderManager*> mineHitColliderManagers;  // received
    std::vector<MineManager*> mineManagers;                        // received
    PlayerLevelManager* playerLevelManager = nullptr;              // received
    PickaxeShapeManager* pickaxeShapeManager = nullptr;            // received
};
