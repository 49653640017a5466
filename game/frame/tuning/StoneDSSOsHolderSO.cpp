/*
 * Loads the list of stone records and checks that it lines up with StoneType, since a record's
 * position and not its own stoneType decides which kind it prices.
 */
#include "game/frame/tuning/StoneDSSOsHolderSO.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/Enums.h"
#include "game/frame/tuning/StoneDSSO.h"

void StoneDSSOsHolderSO::Describe(engine::scene::FieldsOf<StoneDSSOsHolderSO>& f) {
    f.Field("StoneDSSOs", &StoneDSSOsHolderSO::stoneDSSOs_);
}

void StoneDSSOsHolderSO::CheckSceneData(engine::scene::DataCheck& check) const {
    constexpr std::size_t KINDS = engine::EnumCount<StoneType>();
    if (stoneDSSOs_.size() < KINDS) {
        check.Error("StoneDSSOs", "needs one record per stone kind, in the order JSP, QRZ, LAP");
        // The loop below indexes the first KINDS elements without a bounds test, so a shorter list
        // has to stop here.
        return;
    }
    if (stoneDSSOs_.size() > KINDS) {
        // One warning covers the whole surplus and names its first element: with three kinds and
        // five records that is StoneDSSOs[3].
        check.Warning("StoneDSSOs[" + std::to_string(KINDS) + "]",
                      "only the first " + std::to_string(KINDS) +
                          " records are read (JSP, QRZ, LAP); the rest are never priced");
    }
    for (std::size_t i = 0; i < KINDS; ++i) {
        const StoneDSSO* stone = stoneDSSOs_[i];
        const auto expected = static_cast<StoneType>(i);
        // A null entry is passed over here because its stoneType cannot be read.
        if (stone != nullptr && stone->stoneType != expected) {
            check.Warning("StoneDSSOs[" + std::to_string(i) + "]",
                          "record \"" + stone->id() + "\" says " +
                              std::string(engine::EnumName(stone->stoneType)) + ", but element " +
                              std::to_string(i) + " is priced as " +
                              std::string(engine::EnumName(expected)) + " (kinds go by position)");
        }
    }
}
