#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// One gate's full price (authored) and what is still to pay.
class ExpandDSSO : public engine::Record {
public:
    int BaseCost() const { return baseCost_; }
    int RemainingCost() const { return remainingCost_; }
    void SetRemainingCost(int value) { remainingCost_ = value; }
    static void Describe(engine::scene::FieldsOf<ExpandDSSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int baseCost_ = 0;       // coins: the gate's whole price
    int remainingCost_ = 0;  // coins still to pay; 0 opens the gate
};
