#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine {
class Transform;
}

class PickaxeShapeManager;

// Makes the miner's hit detector larger while the long pickaxe runs, so that the miner starts
// swinging farther from a rock.
class PlayerCollisionDetectorSizeManager : public engine::Component {
public:
    void PickaxeShapeManager_OnTypeChanged(PickaxeType pt);
    void ChangeToLongAxeScale();
    void ChangeToNormalScale();

    static void Describe(engine::scene::FieldsOf<PlayerCollisionDetectorSizeManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform* transScale = nullptr;
    glm::vec3 normalScale{1.0f};                         // local scale factors of transScale
    glm::vec3 longAxeScale{1.0f};                        // the same, with the long pickaxe
    PickaxeShapeManager* pickaxeShapeManager = nullptr;  // received
};
