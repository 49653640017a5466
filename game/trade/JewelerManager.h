#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Text;
}

class JewelersManager;

// One jeweler station: passes the miner's arrival and departure on to the shared jewelers and
// shows the stones still missing of each kind on its labels (the counts of the sign over the
// stalls, beside each gem's icon; stations may share one sign).
class JewelerManager : public engine::Component {
public:
    void PlayerEntered();
    void PlayerExited();
    // Writes `value` in plain decimal on the label of the kind whose StoneType value is `index`.
    void UpdateRemText(int index, int value);

    static void Describe(engine::scene::FieldsOf<JewelerManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    JewelersManager* jewelersManager = nullptr;  // received
    // One label per kind, indexed by the StoneType value.
    std::vector<engine::ui::Text*> txts;
};
