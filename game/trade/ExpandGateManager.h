#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class SceneObject;
}

// Shows or hides a gate's three objects: the barrier that blocks the bridge, the area where the
// miner stands to pay and the coin sign above it.
class ExpandGateManager : public engine::Component {
public:
    // Switches all three on.
    void CloseGate();
    // Switches all three off: the bridge can be crossed.
    void OpenGate();

    static void Describe(engine::scene::FieldsOf<ExpandGateManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    void Show(bool shown);

    engine::SceneObject* gate = nullptr;
    engine::SceneObject* interactionArea = nullptr;
    engine::SceneObject* coinIcon = nullptr;
};
