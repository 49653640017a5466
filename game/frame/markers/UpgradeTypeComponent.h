/*
 * Tags a component with an UpgradeType in a public field, which other code can write; it starts as
 * MagnetRadius.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

// A buy button of the shop.
class UpgradeTypeComponent : public engine::Component {
public:
    ::UpgradeType UpgradeType = ::UpgradeType::MagnetRadius;
    static void Describe(engine::scene::FieldsOf<UpgradeTypeComponent>& f);
};
