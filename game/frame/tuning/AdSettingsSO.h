#pragma once

#include <vector>

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"
#include "game/frame/Enums.h"

// Advert kinds and their lengths in seconds, indexed by AdType; the simulated advert lasts
// AdTimes[1].
class AdSettingsSO : public engine::Record {
public:
    const std::vector<AdType>& AdTypes() const { return adTypes_; }
    const std::vector<float>& AdTimes() const { return adTimes_; }
    static void Describe(engine::scene::FieldsOf<AdSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<AdType> adTypes_;
    std::vector<float> adTimes_;  // seconds of real time
};
