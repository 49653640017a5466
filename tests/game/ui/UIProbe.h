/*
 * Lets tests watch the UI from inside a scene. A scene names the component "UIProbe", the fields
 * listed in Describe are received from the scene, and a test then fetches the probe and calls the
 * controllers through it. While enabled, the probe listens to the three flow events and appends
 * one string per event to heard, so the order of the entries is the order of the events.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Registry.h"
#include "game/composition/GameTypes.h"
#include "game/ui/elements/controller/UIElementController.h"
#include "game/ui/flow/controller/UIFlowController.h"
#include "game/ui/flow/domain/usecase/UIFlowManager.h"

// A component that receives the UI libraries as game code does and records their events, on a
// registry of every game type plus itself.
namespace ui_game_testing {

class UIProbe : public engine::Component {
public:
    // OnEnable uses this pointer without a check, so a scene with a probe must supply the flow
    // controller even when its test only writes labels.
    Tessel::uiFlowController::controller::UIFlowController* uIFlowController = nullptr;
    Tessel::uiFlowController::domain::usecase::UIFlowManager* uIFlowManager = nullptr;
    Tessel::uielementcontroller::controller::UIElementController* uIElementController = nullptr;
    std::vector<std::string> heard;

    static void Describe(engine::scene::FieldsOf<UIProbe>& f) {
        f.Receive("uIFlowController", &UIProbe::uIFlowController)
            .Receive("uIFlowManager", &UIProbe::uIFlowManager)
            .Receive("uIElementController", &UIProbe::uIElementController);
    }

    void UIFlowController_OnShowFinish(UIType t) { heard.push_back("shown " + Name(t)); }
    void UIFlowController_OnHideFinish(UIType t) { heard.push_back("hidden " + Name(t)); }
    // Adds one digit per entry of panels, in their order: with only the second of three still
    // active the entry reads "all hidden 010".
    void UIFlowController_OnHideAllFinish() {
        // Every panel is already hidden when this is raised.
        std::string states;
        for (const auto* o : panels) {
            states += o->activeSelf() ? "1" : "0";
        }
        heard.push_back("all hidden " + states);
    }
    // Filled by the test, not by the scene. The pointers are not owned, so the objects must still
    // exist when HideAll is called.
    std::vector<const engine::SceneObject*> panels;

protected:
    void OnEnable() override {
        uIFlowController->OnShowFinish().Add<&UIProbe::UIFlowController_OnShowFinish>(this);
        uIFlowController->OnHideFinish().Add<&UIProbe::UIFlowController_OnHideFinish>(this);
        uIFlowController->OnHideAllFinish().Add<&UIProbe::UIFlowController_OnHideAllFinish>(this);
    }
    // Each Add in OnEnable has its Remove here; without them a probe enabled again could hear an
    // event twice.
    void OnDisable() override {
        uIFlowController->OnShowFinish().Remove<&UIProbe::UIFlowController_OnShowFinish>(this);
        uIFlowController->OnHideFinish().Remove<&UIProbe::UIFlowController_OnHideFinish>(this);
        uIFlowController->OnHideAllFinish().Remove<&UIProbe::UIFlowController_OnHideAllFinish>(
            this);
    }

private:
    static std::string Name(UIType t) { return std::string(engine::EnumName(t)); }
};

// Built on the first call and kept until the program ends, so a fixture may hold on to the
// reference.
inline const engine::scene::Registry& UIProbeRegistry() {
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        RegisterGameTypes(r);
        r.Component<UIProbe>("UIProbe");
        return r;
    }();
    return registry;
}

}  // namespace ui_game_testing
