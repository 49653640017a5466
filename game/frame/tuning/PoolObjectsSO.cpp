/*
 * Loads the list of pooled kinds and checks it entry by entry, so a single pass reports repeated
 * tags, absent templates and out-of-range copy counts, each with the index it was found at.
 */
#include "game/frame/tuning/PoolObjectsSO.h"

#include <set>
#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/SceneBounds.h"

void PoolObjectsSO::Describe(engine::scene::FieldsOf<PoolObjectsSO>& f) {
    f.Field("PoolObjects", &PoolObjectsSO::poolObjects_);
}

void PoolObjectsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    std::set<PoolObjectTag> seen;
    for (std::size_t i = 0; i < poolObjects_.size(); ++i) {
        const PoolObject& p = poolObjects_[i];
        const std::string at = "PoolObjects[" + std::to_string(i) + "]";
        // insert gives false in second when the tag is already in the set, so the error lands on
        // the later entry: tags A, B, A report PoolObjects[2].tag.
        if (!seen.insert(p.tag).second) {
            check.Error(at + ".tag", "tag " + std::string(engine::EnumName(p.tag)) +
                                         " appears more than once; every kind is pooled once");
        }
        if (p.template_ == nullptr) {
            check.Error(at + ".template", "every pooled kind needs a template");
        }
        InRange(check, at + ".initialSize", p.initialSize, 0, scene_bounds::MAX_POOL_SIZE,
                "copies");
    }
}
