#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

class MineBaseSettingsSO;
class MineCollisionMediator;
class MineManager;
class MineParticleManager;
class MineStoneLootSpawner;
class StoneDSSO;

// Registers one rock's parts in the rock's own scope: its mediator, manager and stone dropper
// (the last two also to be initialised by the scope), its burst, the kind of stone it drops, its
// tuning and, found in its tree, the trigger that tells its level label of the miner.
class MineMonoInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<MineMonoInstaller>& f);

private:
    MineCollisionMediator* mineCollisionMediator = nullptr;
    MineManager* mineManager = nullptr;
    MineParticleManager* mineParticleManager = nullptr;
    MineStoneLootSpawner* mineStoneLootSpawner = nullptr;
    StoneDSSO* stoneSO = nullptr;
    MineBaseSettingsSO* mineBaseSettingsSO = nullptr;
};
