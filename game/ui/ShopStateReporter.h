#pragma once

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"

namespace Tessel::uiFlowController::config {
class UICollection;
}

// Adds the upgrade shop to the headless runner's state: {"shop": {"shown": bool}}, whether the
// panel that the scene's table of panels lists as the shop is showing.
class ShopStateReporter : public engine::Component, public engine::StateReporter {
public:
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<ShopStateReporter>& f);

private:
    Tessel::uiFlowController::config::UICollection* uICollection = nullptr;  // received
};
