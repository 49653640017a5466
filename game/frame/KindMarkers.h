#pragma once

#include "engine/core/Component.h"
#include "game/frame/Enums.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

class StoneDSSO;

// Small components that tell what a world object or a button stands for; set in the scene data.

// A power-up pickup, or a button of its offer panel.
class LootTypeComponent : public engine::Component {
public:
    ::LootType LootType() const { return lootType_; }
    static void Describe(engine::scene::FieldsOf<LootTypeComponent>& f);

private:
    ::LootType lootType_ = ::LootType::longAxe;
};

// A buy button of the shop.
class UpgradeTypeComponent : public engine::Component {
public:
    ::UpgradeType UpgradeType = ::UpgradeType::MagnetRadius;
    static void Describe(engine::scene::FieldsOf<UpgradeTypeComponent>& f);
};

// A switch of the settings panel.
class SettingsToggleTypeComponent : public engine::Component {
public:
    ::SettingsToggleType SettingsToggleType() const { return settingsToggleType_; }
    static void Describe(engine::scene::FieldsOf<SettingsToggleTypeComponent>& f);

private:
    ::SettingsToggleType settingsToggleType_ = ::SettingsToggleType::sfx;
};

// A pooled object's kind.
class PoolObjectTagComponent : public engine::Component {
public:
    PoolObjectTag poolObjectTag() const { return poolObjectTag_; }
    static void Describe(engine::scene::FieldsOf<PoolObjectTagComponent>& f);

private:
    PoolObjectTag poolObjectTag_ = PoolObjectTag::StoneLoot_JSP;
};

// A loose stone's kind record.
class StoneDSSOHolder : public engine::Component {
public:
    ::StoneDSSO* StoneDSSO() const { return stoneDSSO_; }
    static void Describe(engine::scene::FieldsOf<StoneDSSOHolder>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    ::StoneDSSO* stoneDSSO_ = nullptr;
};
