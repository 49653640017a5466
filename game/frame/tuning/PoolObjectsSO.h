#pragma once

#include <vector>

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"
#include "game/frame/tuning/PoolObject.h"

// The kinds the object pool keeps; every tag appears once.
class PoolObjectsSO : public engine::Record {
public:
    const std::vector<PoolObject>& PoolObjects() const { return poolObjects_; }
    static void Describe(engine::scene::FieldsOf<PoolObjectsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<PoolObject> poolObjects_;
};
