/*
 * Stores one PickaxeType; the setter overwrites it and notifies nobody, so a reader must ask again
 * to see a change.
 */
#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"
#include "game/frame/Enums.h"

// The current shape of the miner's pickaxe.
class PickaxeDSSO : public engine::Record {
public:
    ::PickaxeType PickaxeType() const { return pickaxeType_; }
    void SetPickaxeType(::PickaxeType pt) { pickaxeType_ = pt; }
    static void Describe(engine::scene::FieldsOf<PickaxeDSSO>& f);

private:
    ::PickaxeType pickaxeType_ = ::PickaxeType::normalT;
};
