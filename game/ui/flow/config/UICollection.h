#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/ui/flow/domain/entity/UIData.h"

namespace Tessel::uiFlowController::config {

// The scene's table of panels, one entry per panel type that the game shows or hides.
class UICollection : public engine::Component {
public:
    const std::vector<domain::entity::UIData>& UIDatas() const { return uiDatas; }
    void SetUIDatas(std::vector<domain::entity::UIData> datas) { uiDatas = std::move(datas); }

    static void Describe(engine::scene::FieldsOf<UICollection>& f);
    // An entry without its panel is a warning: showing or hiding it fails (its callers check that).
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<domain::entity::UIData> uiDatas;
};

}  // namespace Tessel::uiFlowController::config
