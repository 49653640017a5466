#pragma once

#include "engine/scene/Record.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// Gates opened by payment during this run; islands 0 to OpenedBridges count as unlocked.
class BridgesDSSO : public engine::Record {
public:
    int OpenedBridges() const { return openedBridges_; }
    void SetOpenedBridges(int val) { openedBridges_ = val; }
    static void Describe(engine::scene::FieldsOf<BridgesDSSO>& f);

private:
    int openedBridges_ = 0;
};
