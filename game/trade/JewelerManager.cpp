/*
 * Links one station to the shared jewelers: the miner's entry and exit go straight to
 * JewelersManager, and the counts it keeps come back through UpdateRemText to the station's
 * labels.
 */
#include "game/trade/JewelerManager.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "game/frame/Enums.h"
#include "game/trade/JewelersManager.h"

void JewelerManager::Describe(engine::scene::FieldsOf<JewelerManager>& f) {
    f.Receive("jewelersManager", &JewelerManager::jewelersManager)
        .Field("txts", &JewelerManager::txts);
}

void JewelerManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // UpdateRemText uses the kind's value directly as an index into txts, so the list must cover
    // every kind.
    if (txts.size() != engine::EnumCount<StoneType>()) {
        check.Error("txts", "needs one label per stone kind, in the order JSP, QRZ, LAP");
    }
}

void JewelerManager::PlayerEntered() {
    jewelersManager->PlayerEnetered();
}

void JewelerManager::PlayerExited() {
    jewelersManager->PlayerExited();
}

void JewelerManager::UpdateRemText(int index, int value) {
    txts[static_cast<std::size_t>(index)]->SetText(std::to_string(value));
}
