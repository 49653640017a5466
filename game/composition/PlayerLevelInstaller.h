#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

class PlayerLevelDSSO;
class PlayerLevelSettingsSO;

// Registers the player level's state and tuning records in the scene scope.
class PlayerLevelInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<PlayerLevelInstaller>& f);

private:
    PlayerLevelDSSO* playerLevelDSSO = nullptr;
    PlayerLevelSettingsSO* playerLevelSettingsSO = nullptr;
};
