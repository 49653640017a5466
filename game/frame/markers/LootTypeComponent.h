#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

// A power-up pickup, or a button of its offer panel.
class LootTypeComponent : public engine::Component {
public:
    ::LootType LootType() const { return lootType_; }
    static void Describe(engine::scene::FieldsOf<LootTypeComponent>& f);

private:
    ::LootType lootType_ = ::LootType::longAxe;
};
