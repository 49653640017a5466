#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// Gates open: paid off during this run or found paid at start-up; islands 0 to OpenedBridges
// count as unlocked.
class BridgesDSSO : public engine::Record {
public:
    int OpenedBridges() const { return openedBridges_; }
    void SetOpenedBridges(int val) { openedBridges_ = val; }
    static void Describe(engine::scene::FieldsOf<BridgesDSSO>& f);

private:
    int openedBridges_ = 0;  // gates open so far
};
