#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

class CommonSettingsSO;

// Registers the game-wide settings record in the project scope.
class ProjectContextInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<ProjectContextInstaller>& f);

private:
    CommonSettingsSO* commonSettingsSO = nullptr;
};
