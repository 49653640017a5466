#pragma once

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"

class BridgesDSSO;

// Keeps the count of open bridges in the shared BridgesDSSO: zero when the scene is created,
// then one more for each gate that is open, whether found paid at start-up or paid off in play.
// The count is not saved; the gates' remaining prices are.
class BridgesManager : public engine::Component, public engine::StateReporter {
public:
    // Each adds one open bridge.
    void OnBridgeOpened();
    void IncreaseBridgesOpened();

    int OpenedBridges() const;
    // The open bridges, under "bridges".
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<BridgesManager>& f);

protected:
    // At creation rather than at start, so that every gate's start step, run before or after this
    // component's, counts on a count already zeroed.
    void Awake() override;

private:
    BridgesDSSO* bridgesDSSO = nullptr;  // received
};
