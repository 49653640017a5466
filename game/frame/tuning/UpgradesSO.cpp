/*
 * Loads the upgrade ladders and checks them in two stages: first that there is one ladder per
 * UpgradeType, then each ladder's length and each step's type and price. The ladder's index stands
 * for its upgrade throughout, so the later checks rely on the first.
 */
#include "game/frame/tuning/UpgradesSO.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/SceneBounds.h"

void UpgradesSO::Describe(engine::scene::FieldsOf<UpgradesSO>& f) {
    f.Field("UpgradeTypes", &UpgradesSO::upgradeTypes_)
        .Field("UpgradeSOsHolders", &UpgradesSO::upgradeSOsHolders_);
}

void UpgradesSO::CheckSceneData(engine::scene::DataCheck& check) const {
    if (upgradeSOsHolders_.size() != engine::EnumCount<::UpgradeType>()) {
        check.Error(
            "UpgradeSOsHolders",
            "needs exactly one ladder per upgrade, in the order MagnetRadius, BackpackSpace");
        // The loop casts each ladder index to an UpgradeType, which only names a real upgrade when
        // the counts match.
        return;
    }
    for (std::size_t i = 0; i < upgradeSOsHolders_.size(); ++i) {
        const auto& ladder = upgradeSOsHolders_[i].UpgradeSOs;
        const std::string at = "UpgradeSOsHolders[" + std::to_string(i) + "]";
        // An empty ladder needs no early exit: the step loop below runs zero times for it.
        if (ladder.empty()) {
            check.Error(at + ".UpgradeSOs", "a ladder needs at least its base step");
        }
        if (ladder.size() > static_cast<std::size_t>(scene_bounds::MAX_LADDER_STEPS)) {
            check.Error(at + ".UpgradeSOs", "expected at most " +
                                                std::to_string(scene_bounds::MAX_LADDER_STEPS) +
                                                " steps, got " + std::to_string(ladder.size()));
        }
        for (std::size_t k = 0; k < ladder.size(); ++k) {
            // A step of the wrong type only warns, because the ladder's position decides the
            // upgrade; a price out of range is an error.
            if (ladder[k].UpgradeType() != static_cast<::UpgradeType>(i)) {
                check.Warning(at + ".UpgradeSOs[" + std::to_string(k) + "].UpgradeType",
                              "is not " +
                                  std::string(engine::EnumName(static_cast<::UpgradeType>(i))) +
                                  ", the ladder's own upgrade (ladders go by position)");
            }
            // A negative price would pay the buyer; prices are added up by whoever plans purchases.
            InRange(check, at + ".UpgradeSOs[" + std::to_string(k) + "].Cost", ladder[k].Cost(), 0,
                    scene_bounds::MAX_PRICE, "coins");
        }
    }
}
