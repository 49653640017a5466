#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

class JewelerManager;

// Registers one jeweler station's manager in the station's own scope, for its contact detector.
class JewelerInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<JewelerInstaller>& f);

private:
    JewelerManager* jewelerManager = nullptr;
};
