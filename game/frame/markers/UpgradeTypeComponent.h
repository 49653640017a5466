/*
 * Labels a buy button with its upgrade kind, held in a public member that the scene data sets.
 */
#pragma once

#include "engine/core/Component.h"
#include "game/frame/Enums.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// A buy button of the shop.
class UpgradeTypeComponent : public engine::Component {
public:
    ::UpgradeType UpgradeType = ::UpgradeType::MagnetRadius;
    static void Describe(engine::scene::FieldsOf<UpgradeTypeComponent>& f);
};
