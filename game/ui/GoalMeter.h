#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace Tessel::uielementcontroller::controller {
class UIElementController;
}

class JewelersManager;
class JewelryBaseSettingsSO;

// The win meter on the HUD: what the jewelers' order asks of each gem, as delivered / needed under
// GOAL_JSP, GOAL_QRZ and GOAL_LAP ("40/220"), and the whole order's share delivered under
// GOAL_FILL. Always shown, so a new player sees from the first minute what wins the game. It reads
// the jewelers' remainders once a frame and writes only what changed; it changes nothing.
class GoalMeter : public engine::Component {
public:
    static constexpr std::string_view GOAL_JSP = "GoalJSP";
    static constexpr std::string_view GOAL_QRZ = "GoalQRZ";
    static constexpr std::string_view GOAL_LAP = "GoalLAP";
    static constexpr std::string_view GOAL_FILL = "GoalFill";

    static void Describe(engine::scene::FieldsOf<GoalMeter>& f);
    // The tags it writes are in the scene's table.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;
    void Update() override;

private:
    // Writes every kind whose remainder moved since the last write, then the fill.
    void Show(bool always);

    Tessel::uielementcontroller::controller::UIElementController* uIElementController =
        nullptr;                                             // received
    JewelersManager* jewelersManager = nullptr;              // received
    JewelryBaseSettingsSO* jewelryBaseSettingsSO = nullptr;  // received

    // The remainders last shown, by StoneType value.
    std::array<int, 3> shown_{-1, -1, -1};
};
