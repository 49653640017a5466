#pragma once

#include <vector>

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

class StoneDSSO;

// The stone kinds in StoneType order: element i describes the kind of value i.
class StoneDSSOsHolderSO : public engine::Record {
public:
    const std::vector<StoneDSSO*>& StoneDSSOs() const { return stoneDSSOs_; }
    static void Describe(engine::scene::FieldsOf<StoneDSSOsHolderSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<StoneDSSO*> stoneDSSOs_;
};
